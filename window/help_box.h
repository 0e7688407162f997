#pragma once

// The multi-line help text box. The player may edit it; what is pasted or
// dropped into it arrives as plain text only.
//
// The toolkit's own insertion of clipboard and drop data fails on data that
// offers no format at all, which is what an empty clipboard is on X11 right
// after login; this box never hands such data to it.

#include <QPlainTextEdit>

namespace window {

class HelpBox final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit HelpBox(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace window
