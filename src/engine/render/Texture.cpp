/*
 * Finds an image's size by reading its PNG or JPEG header, without decoding pixels, and builds
 * sprites over textures. LoadImage relies on ImageSize, which tries PNG first and then JPEG; both
 * parsers write the size only when they succeed, so a failed attempt leaves the outputs alone.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {

// Reads big-endian with no bounds check; callers make sure the bytes exist first.
uint32_t Be16(std::span<const uint8_t> d, size_t at) { return (uint32_t{d[at]} << 8) | d[at + 1]; }
uint32_t Be32(std::span<const uint8_t> d, size_t at) { return (Be16(d, at) << 16) | Be16(d, at + 2); }

bool PngSize(std::span<const uint8_t> d, int32_t& width, int32_t& height) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the signature (8), the chunk length (4), the chunk type (4), and the width
    // and height (4 each).
    if (d.size() < 24 || !std::equal(kSignature, kSignature + 8, d.begin())) return false;
    if (d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R') return false;
    const uint32_t w = Be32(d, 16), h = Be32(d, 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

// Walks the JPEG markers up to the first start-of-frame, whose header holds the size.
bool JpegSize(std::span<const uint8_t> d, int32_t& width, int32_t& height) {
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= d.size()) {
        if (d[at] != 0xFF) return false;
        const uint8_t marker = d[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        const uint32_t length = Be16(d, at + 2);
        // The length counts its own two bytes but not the marker, so a segment at 2 with length 16
        // ends at 20. A value below 2 is malformed.
        if (length < 2 || at + 2 + length > d.size()) return false;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Seven bytes of segment reach exactly to the end of the width at offset 8 from the
            // marker.
            if (length < 7) return false;
            const uint32_t h = Be16(d, at + 5), w = Be16(d, at + 7);
            if (w == 0 || h == 0) return false;
            width = static_cast<int32_t>(w);
            height = static_cast<int32_t>(h);
            return true;
        }
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool Texture2D::ImageSize(std::span<const uint8_t> data, int32_t& width, int32_t& height) {
    return PngSize(data, width, height) || JpegSize(data, width, height);
}

bool Texture2D::LoadImage(std::span<const uint8_t> data) {
    int32_t w = 0, h = 0;
    if (!ImageSize(data, w, h)) return false;
    SetSize(w, h);
    bytes.assign(data.begin(), data.end());
    return true;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, uint32_t extrude, SpriteMeshType meshType) {
    // std::move here only casts; the pointer is taken inside make_shared, after the name argument
    // has been read from the texture.
    auto sprite =
        std::make_shared<Sprite>(texture ? texture->name() : std::string(), rect, pivot, std::move(texture));
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->extrude_ = extrude;
    sprite->meshType_ = meshType;
    return sprite;
}

}  // namespace engine
