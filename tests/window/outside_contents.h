#pragma once

// What may come from outside into an editable control, by paste or drop: an
// empty clipboard, data with no text, and text in its several forms, each
// with the text that a box gains from it.

#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace outside {

struct Content {
    const char* name;
    // Null: nothing at all on the clipboard (a drop then carries no formats).
    std::function<QMimeData*()> make;
    QString expected; // what the help box gains
    // What a name box gains, where it differs: it holds a line break as the
    // space it shows.
    std::optional<QString> onOneLine = std::nullopt;

    QString gained(bool oneLine) const { return oneLine && onOneLine ? *onOneLine : expected; }
};

inline QImage picture() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

inline QMimeData* withText(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

inline const std::vector<Content>& contents() {
    static const std::vector<Content> table = {
        {"nothing", nullptr, {}},
        {"no formats", [] { return new QMimeData; }, {}},
        {"empty text", [] { return withText({}); }, {}},
        {"image",
         [] {
             auto* data = new QMimeData;
             data->setImageData(picture());
             return data;
         },
         {}},
        {"rich text only",
         [] {
             auto* data = new QMimeData;
             data->setHtml(QStringLiteral("<b>Ann</b>"));
             return data;
         },
         {}},
        {"unknown format",
         [] {
             auto* data = new QMimeData;
             data->setData(QStringLiteral("application/x-car"), QByteArray(64, '\0'));
             return data;
         },
         {}},
        {"file list",
         [] {
             auto* data = new QMimeData;
             data->setUrls({QUrl::fromLocalFile(QStringLiteral("/home/ann/car.bmp")),
                            QUrl::fromLocalFile(QStringLiteral("/home/ann/notes.txt"))});
             return data;
         },
         // The toolkit's text of a list of addresses: one a line.
         QStringLiteral("file:///home/ann/car.bmp\nfile:///home/ann/notes.txt\n"),
         QStringLiteral("file:///home/ann/car.bmp file:///home/ann/notes.txt ")},
        {"address",
         [] {
             auto* data = new QMimeData;
             data->setUrls({QUrl(QStringLiteral("https://example.org/race"))});
             return data;
         },
         QStringLiteral("https://example.org/race")},
        {"text", [] { return withText(QStringLiteral("Cy")); }, QStringLiteral("Cy")},
        // More lines than the help box shows: the caret ends out of sight.
        {"many lines",
         [] { return withText(QStringLiteral("Ada\nBo\nCy\nDi\nEd\nFy\nGu\nHo\nIo\nJo\n")); },
         QStringLiteral("Ada\nBo\nCy\nDi\nEd\nFy\nGu\nHo\nIo\nJo\n"),
         QStringLiteral("Ada Bo Cy Di Ed Fy Gu Ho Io Jo ")},
        {"rich text with plain",
         [] {
             auto* data = new QMimeData;
             data->setHtml(QStringLiteral("<b style=\"color:red\">Bo</b><img src=\"x\">"));
             data->setText(QStringLiteral("Bo!"));
             return data;
         },
         QStringLiteral("Bo!")},
        {"text with image",
         [] {
             auto* data = withText(QString::fromUtf8("Zoë"));
             data->setImageData(picture());
             return data;
         },
         QString::fromUtf8("Zoë")},
        {"utf-8 text only",
         [] {
             auto* data = new QMimeData;
             data->setData(QStringLiteral("text/plain;charset=utf-8"), QByteArray("J\xc3\xbcrgen"));
             return data;
         },
         QString::fromUtf8("Jürgen")},
    };
    return table;
}

// A drag from elsewhere that enters `surface`, moves to `at` and drops
// there, as the window system delivers one. Whether the drop was taken.
inline bool drop(QWidget* surface, QPoint at, const QMimeData* data) {
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(surface, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(surface, &move);
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(surface, &dropped);
    return dropped.isAccepted();
}

} // namespace outside
