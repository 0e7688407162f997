// The Windows resource script as windres compiles it: version information,
// icon and manifest, read back from the .res file, or with QUORVANE_PE_FILE
// set, from the resource section of the built executable.

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <QtTest>

#include <utility>

#include "identity.h"
#include "little_endian.h"

namespace {

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8. The result is relative to the start
// of the array, so callers must pass positions in the whole data, not in a slice.
qsizetype align4(qsizetype at) {
    return (at + 3) & ~qsizetype(3);
}

// Resource type and name: a number, or a string where a number is not used.
struct Id {
    // A numbered id leaves name empty and a named one leaves number at 0. Equality compares both,
    // so a number never equals a string.
    quint32 number = 0;
    QString name;
    bool operator==(const Id&) const = default;
};

Id numbered(quint32 number) {
    return {number, {}};
}

// Moves at past the id, so that consecutive calls read type and name in turn. The bytes FF FF 10
// 00 give number 16 and advance by 4; anything else is read as a zero-terminated UTF-16 string.
Id readId(const QByteArray& b, qsizetype& at) {
    Id id;
    if (u16(b, at) == 0xFFFF) {
        id.number = u16(b, at + 2);
        at += 4;
        return id;
    }
    while (u16(b, at) != 0) {
        id.name += QChar(char16_t(u16(b, at)));
        at += 2;
    }
    // Steps over the terminator, which is there even for an empty string.
    at += 2;
    return id;
}

// The common form that readRes and readPe both produce, so most tests need not know which source
// was read.
struct Resource {
    Id type, name;
    quint32 language = 0;
    QByteArray data;
};

QList<Resource> readRes(const QByteArray& b) {
    QList<Resource> out;
    qsizetype at = 0;
    while (at + 8 <= b.size()) {
        const quint32 dataSize = u32(b, at), headerSize = u32(b, at + 4);
        qsizetype p = at + 8;
        Resource r;
        r.type = readId(b, p);
        r.name = readId(b, p);
        // The two ids vary in length, so the header is padded before its fixed fields. The
        // language follows a 4-byte data version and 2 bytes of flags.
        p = align4(p);
        r.language = u16(b, p + 6);
        r.data = b.mid(at + headerSize, dataSize);
        // The file opens with an empty entry that only marks the format.
        if (!(r.type.number == 0 && r.type.name.isEmpty()))
            out.append(r);
        // The sizes leave out the padding after the data. An entry at 32 with a 32-byte header and
        // 21 data bytes ends at 85, so the next starts at 88.
        at = align4(at + headerSize + dataSize);
    }
    return out;
}

// An executable's resources: the resource section's tree of type, name and
// language, down to each piece of data.
struct Pe {
    // The position in optional doubles as the validity flag: it stays 0 unless both signatures are
    // found. The accessors read through it, so they may be used only when valid() is true.
    QByteArray b;
    qsizetype optional = 0;
    quint32 sections = 0, optionalSize = 0;

    explicit Pe(QByteArray bytes) : b(std::move(bytes)) {
        if (b.size() < 0x40 || !b.startsWith("MZ"))
            return;
        // The field at 0x3c gives the position of the PE signature. Its 4 bytes and the 20-byte
        // file header come before the optional header, hence 24.
        const qsizetype pe = u32(b, 0x3c);
        if (pe + 24 > b.size() || b.mid(pe, 4) != QByteArray("PE\0\0", 4))
            return;
        sections = u16(b, pe + 6);
        optionalSize = u16(b, pe + 20);
        optional = pe + 24;
    }
    bool valid() const { return optional != 0; }
    bool is64() const { return u16(b, optional) == 0x20b; }
    // The time stamp belongs to the file header, 8 bytes after the start of the signature, which
    // is 16 before the optional header.
    quint32 timeStamp() const { return u32(b, optional - 16); }
    quint32 subsystem() const { return u16(b, optional + 68); }
    // The directory table starts 16 bytes later in a 64-bit header, and each entry takes 8 bytes
    // with the address first. Index 2, the resources, is then at 112 + 16 = 128.
    quint32 directoryRva(int index) const {
        return u32(b, optional + (is64() ? 112 : 96) + 8 * index);
    }
    // Turns an address in the loaded image into a file position through the section that covers
    // it. If a section loads at 0x5000 and is stored at 0x2400, 0x5010 becomes 0x2410. An address
    // outside the stored data of the sections gives -1.
    qsizetype offsetOf(quint32 rva) const {
        for (quint32 i = 0; i < sections; ++i) {
            const qsizetype s = optional + optionalSize + 40 * qsizetype(i);
            const quint32 va = u32(b, s + 12), raw = u32(b, s + 16);
            // The first comparison keeps the unsigned subtraction from wrapping.
            if (rva >= va && rva - va < raw)
                return qsizetype(u32(b, s + 20)) + (rva - va);
        }
        return -1;
    }
};

// Offsets inside the tree count from the start of the resource section, but a leaf holds an image
// address, which has to go through offsetOf. An invalid file or one without resources gives an
// empty list.
QList<Resource> readPe(const Pe& pe) {
    QList<Resource> out;
    const QByteArray& b = pe.b;
    const qsizetype base = pe.valid() ? pe.offsetOf(pe.directoryRva(2)) : -1;
    if (base < 0)
        return out;
    const auto idOf = [&](quint32 name) {
        Id id;
        if (!(name & 0x80000000u)) {
            id.number = name;
            return id;
        }
        // With the high bit set, the other 31 bits lead to a string that starts with its length,
        // unlike the zero-terminated ones in a .res file.
        const qsizetype at = base + (name & 0x7fffffffu);
        for (quint32 i = 0; i < u16(b, at); ++i)
            id.name += QChar(char16_t(u16(b, at + 2 + 2 * qsizetype(i))));
        return id;
    };
    // A directory's entries: (name or number, offset of what it leads to).
    const auto entries = [&](qsizetype dir) {
        QList<std::pair<quint32, quint32>> list;
        // Named and numbered entries are counted separately but follow the 16-byte directory
        // header as one run.
        const quint32 count = u16(b, dir + 12) + u16(b, dir + 14);
        for (quint32 i = 0; i < count; ++i) {
            const qsizetype e = dir + 16 + 8 * qsizetype(i);
            // The high bit only tells a subdirectory from data. The fixed depth of three levels
            // already settles that, so it is masked off.
            list.append({u32(b, e), u32(b, e + 4) & 0x7fffffffu});
        }
        return list;
    };
    for (const auto& [type, names] : entries(base))
        for (const auto& [name, languages] : entries(base + names))
            for (const auto& [language, data] : entries(base + languages)) {
                const qsizetype at = pe.offsetOf(u32(b, base + data));
                out.append({idOf(type), idOf(name), language, b.mid(at, u32(b, base + data + 4))});
            }
    return out;
}

QList<Resource> ofType(const QList<Resource>& all, quint32 type) {
    QList<Resource> out;
    for (const Resource& r : all)
        if (r.type.number == type && r.type.name.isEmpty())
            out.append(r);
    return out;
}

// One block of the version information: key, value and child blocks.
struct Block {
    // Either value or text is filled, depending on the type field of the block.
    QString key;
    QByteArray value; // binary values as they are
    QString text;     // text values, without the terminating zero
    QList<Block> children;
};

// A block opens with its total length, value length and type, 16 bits each, followed by the key.
// The total includes the children, so it bounds the recursion.
Block readBlock(const QByteArray& b, qsizetype at) {
    const qsizetype end = at + u16(b, at);
    const quint32 valueLength = u16(b, at + 2), type = u16(b, at + 4);
    Block block;
    qsizetype p = at + 6;
    while (u16(b, p) != 0) {
        block.key += QChar(char16_t(u16(b, p)));
        p += 2;
    }
    // Padding follows the key's terminator. For VS_VERSION_INFO at 0 the key runs from 6 to 36,
    // the terminator ends at 38 and the value starts at 40.
    p = align4(p + 2);
    if (type == 1) {
        // Text: the length counts 16-bit characters, terminator included.
        for (quint32 i = 0; i < valueLength; ++i)
            if (const auto c = char16_t(u16(b, p + 2 * i)); c != 0)
                block.text += QChar(c);
        p = align4(p + 2 * valueLength);
    } else {
        block.value = b.mid(p, valueLength);
        p = align4(p + valueLength);
    }
    while (p < end) {
        block.children.append(readBlock(b, p));
        // A child's length leaves out the padding after it, so its sibling begins at the next
        // multiple of four.
        p = align4(p + u16(b, p));
    }
    return block;
}

// A 16-colour icon image (header, colour table, pixels bottom row first, then
// the mask) or a PNG, as colours, rows top first; empty if it is neither.
QImage decodeIconImage(const QByteArray& b) {
    if (b.startsWith("\x89PNG"))
        return QImage::fromData(b).convertToFormat(QImage::Format_RGB32);
    if (b.size() < 40 + 64 || u32(b, 0) != 40 || u16(b, 14) != 4)
        return {};
    const int w = s32(b, 4), h = s32(b, 8) / 2, stride = (w * 4 + 31) / 32 * 4;
    if (w <= 0 || h <= 0 || b.size() < 40 + 64 + qsizetype(stride) * h)
        return {};
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const quint8 pair = quint8(b[40 + 64 + (h - 1 - y) * stride + x / 2]);
            const int index = x % 2 ? pair & 0x0F : pair >> 4;
            image.setPixel(x, y, u32(b, 40 + 4 * index) | 0xFF000000u);
        }
    return image;
}

// Elements and attributes of an XML text, as "element@attribute" -> value and
// "element" -> text.
QMultiMap<QString, QString> readXml(const QByteArray& xml) {
    QMultiMap<QString, QString> out;
    QStringList open;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            open.append(r.name().toString());
            for (const QXmlStreamAttribute& a : r.attributes())
                out.insert(open.last() + "@" + a.qualifiedName().toString(), a.value().toString());
            break;
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!r.isWhitespace() && !open.isEmpty())
                out.insert(open.last(), r.text().toString().trimmed());
            break;
        default:
            break;
        }
    }
    if (r.hasError())
        out.insert("error", r.errorString());
    return out;
}

} // namespace

class TestWindowsResource : public QObject {
    Q_OBJECT

    QList<Resource> resources_;
    Block version_;
    // Stays empty when the .res file is read, which is how executableIsAWindowsProgram knows to
    // skip.
    QByteArray executable_;

private slots:
    void initTestCase();
    void onlyVersionAndIcon();
    void fixedVersionInfo_data();
    void fixedVersionInfo();
    void versionStrings_data();
    void versionStrings();
    void versionStringsHaveNoOthers();
    void translation();
    void iconGroup_data();
    void iconGroup();
    void iconImagesAreTheWindowIcons_data() { iconGroup_data(); }
    void iconImagesAreTheWindowIcons();
    void iconImagesAreTheWindowIconScaled_data();
    void iconImagesAreTheWindowIconScaled();
    void manifest_data();
    void manifest();
    void executableIsAWindowsProgram();
    void executableNeedsWindows10_data();
    void executableNeedsWindows10();
};

void TestWindowsResource::initTestCase() {
    const QString exe = qEnvironmentVariable("QUORVANE_PE_FILE");
    QFile file(exe.isEmpty() ? QStringLiteral(QUORVANE_RES_FILE) : exe);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    if (exe.isEmpty()) {
        resources_ = readRes(file.readAll());
    } else {
        executable_ = file.readAll();
        const Pe pe(executable_);
        QVERIFY2(pe.valid(), "not a Windows executable");
        resources_ = readPe(pe);
        for (const Resource& r : resources_)
            QCOMPARE(r.language, 0x409u); // as windres writes it: US English
    }
    // Type 16 is version information. Exactly one must exist before versions[0] can be used.
    const auto versions = ofType(resources_, 16);
    QCOMPARE(versions.size(), 1);
    QCOMPARE(versions[0].name, numbered(1));
    version_ = readBlock(versions[0].data, 0);
}

void TestWindowsResource::onlyVersionAndIcon() {
    QList<quint32> types;
    for (const Resource& r : resources_) {
        QVERIFY(r.type.name.isEmpty());
        types.append(r.type.number);
    }
    std::sort(types.begin(), types.end());
    // five icon images, the icon group, the version, the manifest
    QCOMPARE(types, QList<quint32>({3, 3, 3, 3, 3, 14, 16, 24}));
}

// The rows cover the structure completely: 13 fields of 4 bytes make the 52 bytes that the test
// demands. In a version field the high half is the major number, so 0x00010000 is 1.0.
void TestWindowsResource::fixedVersionInfo_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("signature") << 0 << 0xFEEF04BDu;
    QTest::newRow("structure version") << 4 << 0x00010000u;
    QTest::newRow("file version 1.0") << 8 << 0x00010000u;
    QTest::newRow("file version .0.0") << 12 << 0u;
    QTest::newRow("product version 1.0") << 16 << 0x00010000u;
    QTest::newRow("product version .0.0") << 20 << 0u;
    QTest::newRow("flags mask") << 24 << 0u;
    QTest::newRow("flags") << 28 << 0u;
    QTest::newRow("OS: 32-bit Windows") << 32 << 0x4u;
    QTest::newRow("type: application") << 36 << 0x1u;
    QTest::newRow("subtype") << 40 << 0u;
    QTest::newRow("date") << 44 << 0u;
    QTest::newRow("date, low") << 48 << 0u;
}

void TestWindowsResource::fixedVersionInfo() {
    QFETCH(int, offset);
    QFETCH(quint32, expected);
    QCOMPARE(version_.key, QStringLiteral("VS_VERSION_INFO"));
    // The length is confirmed before u32 reads at offsets up to 48.
    QCOMPARE(version_.value.size(), 52);
    QCOMPARE(u32(version_.value, offset), expected);
}

void TestWindowsResource::versionStrings_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // The names and the version as the build sets them for the game.
    const auto qs = [](std::string_view text) {
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    };
    const QString title = qs(playerview::kTitle);
    QTest::newRow("FileVersion") << "FileVersion" << qs(playerview::kVersion);
    QTest::newRow("ProductVersion") << "ProductVersion" << qs(playerview::kVersion);
    QTest::newRow("InternalName") << "InternalName" << title;
    QTest::newRow("OriginalFilename") << "OriginalFilename" << title + QStringLiteral(".exe");
    QTest::newRow("ProductName") << "ProductName" << qs(playerview::kName);
    QTest::newRow("FileDescription") << "FileDescription" << qs(playerview::kName);
    QTest::newRow("CompanyName") << "CompanyName"
                                 << "The Quorvane developers";
    QTest::newRow("LegalCopyright") << "LegalCopyright"
                                    << "Copyright (c) 2026 The Quorvane developers";
}

void TestWindowsResource::versionStrings() {
    QFETCH(QString, key);
    QFETCH(QString, value);

    // The order of the two children is fixed: strings first, then the translation that the test of
    // that name reads at index 1.
    QCOMPARE(version_.children.size(), 2);
    const Block& info = version_.children[0];
    QCOMPARE(info.key, QStringLiteral("StringFileInfo"));
    QCOMPARE(info.children.size(), 1); // one table
    const Block& table = info.children[0];
    // The key is the language and code page in hexadecimal: 0x0409 for US English and 0x04B0, or
    // 1200, for Unicode.
    QCOMPARE(table.key, QStringLiteral("040904B0"));
    const auto it = std::find_if(table.children.begin(), table.children.end(),
                                 [&](const Block& s) { return s.key == key; });
    QVERIFY(it != table.children.end());
    QCOMPARE(it->text, value);
}

void TestWindowsResource::versionStringsHaveNoOthers() {
    QVERIFY(!version_.children.isEmpty() && !version_.children[0].children.isEmpty());
    QStringList keys;
    for (const Block& s : version_.children[0].children[0].children)
        keys.append(s.key);
    QCOMPARE(keys,
             QStringList({"FileVersion", "ProductVersion", "InternalName", "OriginalFilename",
                          "ProductName", "FileDescription", "CompanyName", "LegalCopyright"}));
}

void TestWindowsResource::translation() {
    QCOMPARE(version_.children.size(), 2);
    const Block& var = version_.children[1];
    QCOMPARE(var.key, QStringLiteral("VarFileInfo"));
    QCOMPARE(var.children.size(), 1);
    // The value holds the same pair as the string table's key, but as two little-endian words: 09
    // 04 is 0x0409 and b0 04 is 0x04B0.
    QCOMPARE(var.children[0].key, QStringLiteral("Translation"));
    // US English, Unicode code page
    QCOMPARE(var.children[0].value, QByteArray::fromHex("0904b004"));
}

void TestWindowsResource::iconGroup_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("image");

    // The 32x32 image comes first, under the number it always had.
    QTest::newRow("32") << 0 << 32 << 30001u;
    QTest::newRow("16") << 1 << 16 << 30002u;
    QTest::newRow("24") << 2 << 24 << 30003u;
    QTest::newRow("48") << 3 << 48 << 30004u;
    QTest::newRow("256") << 4 << 256 << 30005u;
}

void TestWindowsResource::iconGroup() {
    QFETCH(int, entry);
    QFETCH(int, size);
    QFETCH(quint32, image);

    const auto groups = ofType(resources_, 14);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0].name, numbered(1));
    const QByteArray& g = groups[0].data;
    QCOMPARE(g.size(), 6 + 5 * 14);
    QCOMPARE(u16(g, 0), 0u);
    QCOMPARE(u16(g, 2), 1u); // icons
    QCOMPARE(u16(g, 4), 5u); // five entries
    const qsizetype e = 6 + 14 * entry;
    QCOMPARE(quint8(g[e]), quint8(size % 256)); // 0 stands for 256
    QCOMPARE(quint8(g[e + 1]), quint8(size % 256));
    QCOMPARE(quint8(g[e + 2]), quint8(16));
    QCOMPARE(quint8(g[e + 3]), quint8(0));
    QCOMPARE(u16(g, e + 4), 1u);
    QCOMPARE(u16(g, e + 6), 4u);
    QCOMPARE(u16(g, e + 12), image);
    const auto images = ofType(resources_, 3);
    const auto it = std::find_if(images.begin(), images.end(),
                                 [&](const Resource& r) { return r.name == numbered(image); });
    QVERIFY2(it != images.end(), "the group names an image that is not there");
    QCOMPARE(u32(g, e + 8), quint32(it->data.size()));
}

// Each image of the group is the window icon file's image of that size, byte
// for byte, so the title bar, taskbar, Explorer and Start menu show the
// same picture at each size; the 32x32 one is 30001, as it always was.
void TestWindowsResource::iconImagesAreTheWindowIcons() {
    QFETCH(int, entry);
    QFETCH(int, size);
    QFETCH(quint32, image);

    const auto images = ofType(resources_, 3);
    QCOMPARE(images.size(), 5);
    QCOMPARE(images[0].name, numbered(30001));
    const auto it = std::find_if(images.begin(), images.end(),
                                 [&](const Resource& r) { return r.name == numbered(image); });
    QVERIFY(it != images.end());

    QFile ico(QStringLiteral(":/assets/quorvane.ico"));
    QVERIFY(ico.open(QIODevice::ReadOnly));
    const QByteArray file = ico.readAll();
    QCOMPARE(u16(file, 4), 5u);
    const int e = 6 + 16 * entry;
    QCOMPARE(quint8(file[e]), quint8(size % 256));
    QCOMPARE(it->data, file.mid(u32(file, e + 12), u32(file, e + 8)));
}

void TestWindowsResource::iconImagesAreTheWindowIconScaled_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("image");
    // The small sizes are drawn for their size; the large ones are the 32x32
    // image enlarged.
    QTest::newRow("48") << 48 << 30004u;
    QTest::newRow("256") << 256 << 30005u;
}

// The large sizes show the window icon's own pixels, none blended: each
// pixel is the 32x32 image's pixel under its centre.
void TestWindowsResource::iconImagesAreTheWindowIconScaled() {
    QFETCH(int, size);
    QFETCH(quint32, image);

    QFile ico(QStringLiteral(":/assets/quorvane.ico"));
    QVERIFY(ico.open(QIODevice::ReadOnly));
    const QByteArray file = ico.readAll();
    const QImage icon = decodeIconImage(file.mid(u32(file, 18), u32(file, 14)));
    QCOMPARE(icon.size(), QSize(32, 32));

    const auto images = ofType(resources_, 3);
    const auto it = std::find_if(images.begin(), images.end(),
                                 [&](const Resource& r) { return r.name == numbered(image); });
    QVERIFY(it != images.end());
    const QImage scaled = decodeIconImage(it->data);
    QCOMPARE(scaled.size(), QSize(size, size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb want =
                icon.pixel((2 * x + 1) * 32 / (2 * size), (2 * y + 1) * 32 / (2 * size));
            if (scaled.pixel(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, the icon's is %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(scaled.pixel(x, y), 8, 16)
                                     .arg(want, 8, 16)));
        }
}

void TestWindowsResource::manifest_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("Windows 10 and later") << "supportedOS@Id"
                                          << "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}";
    QTest::newRow("per-monitor DPI awareness, version 2") << "dpiAwareness"
                                                          << "PerMonitorV2";
    QTest::newRow("per-monitor DPI awareness, older Windows 10") << "dpiAware"
                                                                 << "true/pm";
    QTest::newRow("the user's own rights") << "requestedExecutionLevel@level"
                                           << "asInvoker";
    QTest::newRow("no access to other programs' windows") << "requestedExecutionLevel@uiAccess"
                                                          << "false";
    QTest::newRow("64-bit") << "assemblyIdentity@processorArchitecture"
                            << "amd64";
}

void TestWindowsResource::manifest() {
    QFETCH(QString, key);
    QFETCH(QString, value);

    const auto manifests = ofType(resources_, 24);
    QCOMPARE(manifests.size(), 1);
    // Number 1: the manifest Windows applies when it starts the program.
    QCOMPARE(manifests[0].name, numbered(1));
    const auto xml = readXml(manifests[0].data);
    QVERIFY2(!xml.contains("error"), qPrintable(xml.value("error")));
    QCOMPARE(xml.values(key), QStringList{value});
    QCOMPARE(xml.values("supportedOS@Id").size(), 1); // no older Windows
}

void TestWindowsResource::executableIsAWindowsProgram() {
    if (executable_.isEmpty())
        QSKIP("reading the compiled resource script, not an executable");
    // initTestCase has already required these bytes to be a valid executable, so the accessors can
    // be used without asking again.
    const Pe pe(executable_);
    QVERIFY(pe.is64());
    QCOMPARE(pe.subsystem(), 2u); // a window program: no console opens with it
    QCOMPARE(pe.timeStamp(), 0u); // no link time, so two builds are the same bytes
}

void TestWindowsResource::executableNeedsWindows10_data() {
    QTest::addColumn<int>("offset");

    // In the optional header: the operating system and subsystem versions.
    QTest::newRow("operating system") << 40;
    QTest::newRow("subsystem") << 48;
}

void TestWindowsResource::executableNeedsWindows10() {
    QFETCH(int, offset);
    if (executable_.isEmpty())
        QSKIP("reading the compiled resource script, not an executable");
    const Pe pe(executable_);
    QCOMPARE(u16(executable_, pe.optional + offset), 10u);
    QCOMPARE(u16(executable_, pe.optional + offset + 2), 0u);
}

// The tests only read bytes, so they run without an application object.
QTEST_APPLESS_MAIN(TestWindowsResource)
#include "tst_windows_resource.moc"
