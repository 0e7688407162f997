// pixmap-writer: turns the text pixel maps under assets/src into the files the
// game embeds and installs. The output is byte for byte reproducible, so the
// committed binaries can be checked against their sources.
//
//   pixmap-writer bmp       MAP OUT.bmp     8-bit bitmap, colour table in map order
//   pixmap-writer ico       OUT.ico MAP[@SIZE]...
//                                           4-bit icon, standard 16 colours, one image
//                                           for each MAP in the order given
//   pixmap-writer ico-image MAP OUT.bin [SIZE]
//                                           the icon's image alone (BMP header and on),
//                                           SIZE x SIZE (the map's own unless given; 256
//                                           is a PNG)
//   pixmap-writer png       MAP N OUT.png   the map scaled up N times, palette PNG
//
// An icon image is the map as drawn, or a 32x32 map at another SIZE scaled
// nearest neighbour, each pixel the map's pixel under its centre: 256
// repeats each pixel 8x8, 48 repeats every second pixel.
//
// A map is text: '#' lines are comments, "palette" starts lines "<char> RRGGBB",
// "pixels" starts the rows, one character per pixel.

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Comparable member by member, which the bitmap's check for black and the icon's colour lookup
// rely on.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A map from readMap has at least one row, all rows equally long and not empty, and every index
// within the palette. The writers count on this: they take the palette's front and index rows
// without checking.
struct PixelMap {
    std::vector<Rgb> palette;           // in the order the map lists it
    std::vector<std::vector<int>> rows; // palette indices, top row first
    int width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
    int height() const { return static_cast<int>(rows.size()); }
};

// Errors travel as exceptions up to main, which prints the message and returns 1. The first
// argument names the file, the file and line, or the offending argument.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Length and digits are checked first, so stoul never meets a sign, a prefix or a stray character
// it would accept or throw on. "FF8000" becomes 0xFF8000; the shifts and narrowing casts pick out
// FF, 80 and 00.
Rgb parseColour(const std::string& hex, const std::string& where) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        fail(where, "colour must be RRGGBB, got '" + hex + "'");
    const unsigned long v = std::stoul(hex, nullptr, 16);
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

PixelMap readMap(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        fail(path, "cannot open");
    PixelMap map;
    std::map<char, int> index;
    enum class Section { None, Palette, Pixels } section = Section::None;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path + ":" + std::to_string(number);
        // Maps saved with CRLF line ends keep the '\r' after getline. Left in place, it would
        // count as a pixel and also stop the section words from matching.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // This applies inside the pixel section too, so '#' cannot be the first pixel of a row,
        // and a palette line for '#' would be skipped as a comment.
        if (line.empty() || line.front() == '#')
            continue;
        if (line == "palette") {
            section = Section::Palette;
            continue;
        }
        if (line == "pixels") {
            section = Section::Pixels;
            continue;
        }
        if (section == Section::Palette) {
            std::istringstream fields(line);
            std::string key, hex;
            // Extraction skips white space, so a blank can never be a palette character.
            fields >> key >> hex;
            // Anything after the colour is a note for the artist.
            if (key.size() != 1 || hex.empty())
                fail(where, "palette lines are '<char> RRGGBB'");
            if (index.count(key.front()))
                fail(where, std::string("character '") + key.front() + "' defined twice");
            // Keeps every index within 0 to 255, so the writers can store it in one byte.
            if (map.palette.size() == 256)
                fail(where, "more than 256 colours");
            // The size before the push is the index the new colour is about to get: the first
            // entry becomes 0.
            index[key.front()] = static_cast<int>(map.palette.size());
            map.palette.push_back(parseColour(hex, where));
        } else if (section == Section::Pixels) {
            std::vector<int> row;
            for (char c : line) {
                const auto it = index.find(c);
                // The lookup happens while reading, so a character must be defined above the first
                // row that uses it.
                if (it == index.end())
                    fail(where, std::string("character '") + c + "' is not in the palette");
                row.push_back(it->second);
            }
            if (!map.rows.empty() && row.size() != map.rows.front().size())
                fail(where, "row length differs from the first row");
            map.rows.push_back(std::move(row));
        } else {
            fail(where, "expected 'palette' or 'pixels'");
        }
    }
    if (map.rows.empty())
        fail(path, "no pixels");
    return map;
}

// Low byte first, as BMP and ICO want it: 1078, which is 0x0436, comes out as 36 04. Bits above
// the lowest 16 are dropped.
void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// High byte first, the order PNG and the zlib checksum use.
void put32be(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Writes the 40-byte header shared by the bitmap and the icon image. The height is positive, which
// in this format means the bottom row is stored first; that is why both callers walk their rows
// upwards.
void putInfoHeader(Bytes& out, int width, int height, int bits, std::uint32_t imageSize) {
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bits));
    put32(out, 0); // no compression
    put32(out, imageSize);
    put32(out, 0); // no resolution: pictures are shown at their pixel size
    put32(out, 0);
    put32(out, 0); // colour table as long as the bit depth allows
    put32(out, 0);
}

// Colour table entries are stored blue, green, red and a zero byte, unlike the red-first palette
// in png().
void putColour(Bytes& out, Rgb c) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
}

// Bytes per row, rounded up to a multiple of four as bitmap rows require. A width of 33 at 8 bits
// is 264 bits; (264 + 31) / 32 gives 9 words, so 36 bytes.
int stride(int width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

Bytes bmp(const PixelMap& map, const std::string& path) {
    if (map.palette.front() != Rgb{})
        fail(path, "the first palette entry must be black");
    const int w = map.width(), h = map.height(), rowBytes = stride(w, 8);
    const std::uint32_t imageSize = static_cast<std::uint32_t>(rowBytes * h);
    // File header, info header and a full table of 256 four-byte colours: the pixels start at byte
    // 1078.
    const std::uint32_t offset = 14 + 40 + 256 * 4;
    Bytes out{'B', 'M'};
    put32(out, offset + imageSize);
    put32(out, 0);
    put32(out, offset);
    putInfoHeader(out, w, h, 8, imageSize);
    // All 256 entries are written even for a short palette, filled up with black. The header
    // announces a full table, and the pixel offset counts on it.
    for (int i = 0; i < 256; ++i)
        putColour(out, i < static_cast<int>(map.palette.size()) ? map.palette[i] : Rgb{});
    for (int y = h - 1; y >= 0; --y) {
        // Runs to the padded width, so that columns past the picture become the zero bytes that
        // complete the row.
        for (int x = 0; x < rowBytes; ++x)
            out.push_back(x < w ? static_cast<std::uint8_t>(map.rows[y][x]) : 0);
    }
    return out;
}

// The 16 colours every display could show, in their customary order.
constexpr std::array<Rgb, 16> kStandard16{{{0x00, 0x00, 0x00},
                                           {0x80, 0x00, 0x00},
                                           {0x00, 0x80, 0x00},
                                           {0x80, 0x80, 0x00},
                                           {0x00, 0x00, 0x80},
                                           {0x80, 0x00, 0x80},
                                           {0x00, 0x80, 0x80},
                                           {0x80, 0x80, 0x80},
                                           {0xC0, 0xC0, 0xC0},
                                           {0xFF, 0x00, 0x00},
                                           {0x00, 0xFF, 0x00},
                                           {0xFF, 0xFF, 0x00},
                                           {0x00, 0x00, 0xFF},
                                           {0xFF, 0x00, 0xFF},
                                           {0x00, 0xFF, 0xFF},
                                           {0xFF, 0xFF, 0xFF}}};

// The map at SIZE pixels, nearest neighbour: each pixel takes the colour of
// the map's pixel under its centre.
std::vector<std::vector<int>> resized(const PixelMap& map, int size) {
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < size; ++y) {
        std::vector<int>& row = rows.emplace_back();
        const auto& from =
            map.rows[static_cast<std::size_t>((2 * y + 1) * map.height() / (2 * size))];
        for (int x = 0; x < size; ++x)
            row.push_back(from[static_cast<std::size_t>((2 * x + 1) * map.width() / (2 * size))]);
    }
    return rows;
}

std::vector<int> standardIndices(const PixelMap& map, const std::string& path) {
    std::vector<int> toStandard;
    for (Rgb c : map.palette) {
        const auto it = std::find(kStandard16.begin(), kStandard16.end(), c);
        if (it == kStandard16.end())
            fail(path, "icon colours must come from the standard 16");
        toStandard.push_back(static_cast<int>(it - kStandard16.begin()));
    }
    return toStandard;
}

Bytes png(const PixelMap& map, int scale);

// SIZE 0 is the map's own size. Small sizes are drawn for their size: only a
// 32x32 map is scaled.
Bytes iconImage(const PixelMap& map, const std::string& path, int size = 0) {
    if (map.width() != map.height() || map.width() < 1 || map.width() > 256)
        fail(path, "an icon map must be square, 1 to 256 pixels");
    if (size == 0)
        size = map.width();
    if (size != map.width() && map.width() != 32)
        fail(path, "only a 32x32 map is scaled to other sizes");
    const std::vector<int> toStandard = standardIndices(map, path);
    const auto rows = size == map.width() ? map.rows : resized(map, size);
    // Large icons are stored as PNG, as Windows keeps its own 256 px icons.
    if (size > 255) {
        PixelMap big{map.palette, rows};
        return png(big, 1);
    }
    const int colourBytes = stride(size, 4), maskBytes = stride(size, 1);
    Bytes out;
    // An icon's height counts the colour image and the mask together.
    putInfoHeader(out, size, 2 * size, 4,
                  static_cast<std::uint32_t>((colourBytes + maskBytes) * size));
    for (Rgb c : kStandard16)
        putColour(out, c);
    for (int y = size - 1; y >= 0; --y) {
        const std::vector<int>& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < colourBytes * 2; x += 2) {
            const auto at = [&](int i) {
                return i < size ? toStandard[row[static_cast<std::size_t>(i)]] : 0;
            };
            out.push_back(static_cast<std::uint8_t>(at(x) << 4 | at(x + 1)));
        }
    }
    // A clear mask: the icon is opaque everywhere.
    out.insert(out.end(), static_cast<std::size_t>(maskBytes * size), 0);
    return out;
}

// One image of an icon file: "MAP" as drawn, or "MAP@SIZE".
struct IconImage {
    std::string path;
    int size = 0;
};

IconImage parseIconImage(const std::string& arg) {
    const auto at = arg.rfind('@');
    if (at == std::string::npos)
        return {arg, 0};
    const int size = std::stoi(arg.substr(at + 1));
    if (size < 1 || size > 256)
        fail(arg, "size must be 1 to 256");
    return {arg.substr(0, at), size};
}

Bytes ico(const std::vector<IconImage>& wanted) {
    std::vector<Bytes> images;
    std::vector<int> sizes;
    for (const IconImage& image : wanted) {
        const PixelMap map = readMap(image.path);
        images.push_back(iconImage(map, image.path, image.size));
        sizes.push_back(image.size ? image.size : map.width());
    }
    Bytes out;
    put16(out, 0);
    put16(out, 1); // an icon, not a cursor
    put16(out, static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // 0 stands for 256.
        out.push_back(static_cast<std::uint8_t>(sizes[i] % 256));
        out.push_back(static_cast<std::uint8_t>(sizes[i] % 256));
        out.push_back(16);
        out.push_back(0);
        put16(out, 1);
        put16(out, 4);
        put32(out, static_cast<std::uint32_t>(images[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

// The CRC-32 that PNG prescribes, taken over everything from the given position to the end of the
// buffer.
std::uint32_t crc32(const Bytes& data, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i) {
        crc ^= data[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the body alone, while the checksum covers type and body. The start is
// therefore taken after the length is written, and nothing may be appended before the checksum is
// computed. The type must have four characters.
void putChunk(Bytes& out, const char* type, const Bytes& body) {
    put32be(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32be(out, crc32(out, start));
}

// Stored (uncompressed) deflate blocks keep the writer small; the icons are
// a few kilobytes at most.
Bytes zlibStored(const Bytes& raw) {
    Bytes out{0x78, 0x01};
    std::size_t pos = 0;
    // The test comes last so that empty input still yields one final block, which a valid stream
    // needs.
    do {
        // The length field of a stored block has 16 bits. 70000 bytes are split into a block of
        // 65535 with flag 0 and one of 4465 with flag 1, marking the last.
        const std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
        out.push_back(pos + n == raw.size() ? 1 : 0);
        put16(out, static_cast<std::uint32_t>(n));
        // The format wants the length repeated with its bits inverted, as a check for the reader.
        put16(out, static_cast<std::uint32_t>(~n & 0xFFFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                   raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 over the uncompressed bytes. Reducing both sums at each step keeps them below
    // 65521, so b fits the upper half of the result.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32be(out, b << 16 | a);
    return out;
}

Bytes png(const PixelMap& map, int scale) {
    const int w = map.width() * scale, h = map.height() * scale;
    // Up to 16 colours an index fits four bits and two pixels go into a byte; a larger palette
    // needs a whole byte per pixel.
    const int bits = map.palette.size() <= 16 ? 4 : 8;
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32be(header, static_cast<std::uint32_t>(w));
    put32be(header, static_cast<std::uint32_t>(h));
    // Bit depth, then 3 for palette colour, then the standard compression and filter methods and
    // no interlacing.
    header.insert(header.end(), {static_cast<std::uint8_t>(bits), 3, 0, 0, 0});
    putChunk(out, "IHDR", header);
    Bytes colours;
    for (Rgb c : map.palette)
        colours.insert(colours.end(), {c.r, c.g, c.b});
    putChunk(out, "PLTE", colours);
    Bytes raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0); // no filter
        // Integer division repeats each source row and pixel: at scale 3, output rows 0 to 2 all
        // come from row 0.
        const std::vector<int>& row = map.rows[y / scale];
        if (bits == 8) {
            for (int x = 0; x < w; ++x)
                raw.push_back(static_cast<std::uint8_t>(row[x / scale]));
        } else {
            for (int x = 0; x < w; x += 2) {
                // An odd width leaves the last byte half used; its low half is filled with 0.
                const int right = x + 1 < w ? row[(x + 1) / scale] : 0;
                raw.push_back(static_cast<std::uint8_t>(row[x / scale] << 4 | right));
            }
        }
    }
    putChunk(out, "IDAT", zlibStored(raw));
    putChunk(out, "IEND", {});
    return out;
}

// A failed open leaves the stream in an error state in which write does nothing, so the one test
// at the end catches both cases. Binary mode keeps bytes equal to '\n' from being expanded on some
// platforms.
void write(const std::string& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    if (!out)
        fail(path, "cannot write");
}

int usage() {
    std::cerr << "usage: pixmap-writer bmp MAP OUT\n"
                 "       pixmap-writer ico OUT MAP[@SIZE]...\n"
                 "       pixmap-writer ico-image MAP OUT [SIZE]\n"
                 "       pixmap-writer png MAP SCALE OUT\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "bmp")
            write(args[2], bmp(readMap(args[1]), args[1]));
        else if (args.size() >= 3 && args[0] == "ico") {
            std::vector<IconImage> wanted;
            for (std::size_t i = 2; i < args.size(); ++i)
                wanted.push_back(parseIconImage(args[i]));
            write(args[1], ico(wanted));
        } else if ((args.size() == 3 || args.size() == 4) && args[0] == "ico-image") {
            const int size = args.size() == 4 ? std::stoi(args[3]) : 0;
            if (args.size() == 4 && (size < 1 || size > 256))
                fail(args[3], "size must be 1 to 256");
            write(args[2], iconImage(readMap(args[1]), args[1], size));
        } else if (args.size() == 4 && args[0] == "png") {
            const int scale = std::stoi(args[2]);
            if (scale < 1 || scale > 64)
                fail(args[2], "scale must be 1 to 64");
            write(args[3], png(readMap(args[1]), scale));
        } else
            return usage();
    } catch (const std::exception& e) {
        std::cerr << "pixmap-writer: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
