/*
 * Compresses and inflates whole byte arrays through zlib's streaming calls, with a gzip or zlib
 * wrapper. Each call sets up its own z_stream, feeds the input in pieces and collects the output
 * in a growing vector, so calls share no state.
 */
#include "net/ZlibStreams.h"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "net/CodecErrors.h"

namespace zlibstreams {

namespace {

// zlib's window bits: 15 plus 16 asks for a gzip wrapper instead of the zlib one.
int WindowBits(Format format) { return format == Format::Gzip ? 15 + 16 : 15; }

const char* Name(Format format) { return format == Format::Gzip ? "gzip" : "zlib"; }

}  // namespace

std::vector<uint8_t> Deflate(const uint8_t* data, size_t size, Format format) {
    z_stream s{};
    if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, WindowBits(format), 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw InvalidDataException(std::string("cannot start a ") + Name(format) + " stream");
    std::vector<uint8_t> out;
    uint8_t buffer[16384];
    size_t offset = 0;
    int rc = Z_OK;
    do {
        // zlib counts input in 32 bits, so a piece is at most 1 GiB: 2.5 GiB go in as 1, 1 and
        // 0.5, the last with Z_FINISH. Empty input still passes once and gives a valid empty
        // stream.
        const size_t n = std::min<size_t>(size - offset, 1u << 30);
        s.next_in = const_cast<Bytef*>(data + offset);
        s.avail_in = static_cast<uInt>(n);
        offset += n;
        const int flush = offset == size ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled buffer may mean that more output is waiting, so the piece is done
        // only when space is left over.
        do {
            s.next_out = buffer;
            s.avail_out = sizeof buffer;
            rc = deflate(&s, flush);
            out.insert(out.end(), buffer, buffer + (sizeof buffer - s.avail_out));
        } while (s.avail_out == 0);
    } while (offset < size);
    deflateEnd(&s);
    if (rc != Z_STREAM_END)
        throw InvalidDataException(std::string("cannot finish the ") + Name(format) + " stream");
    return out;
}

std::vector<uint8_t> Inflate(const uint8_t* data, size_t size, Format format, size_t chunk, size_t maxBytes) {
    std::vector<uint8_t> out;
    if (size == 0) return out;
    chunk = std::max<size_t>(chunk, 1);
    z_stream s{};
    if (inflateInit2(&s, WindowBits(format)) != Z_OK)
        throw InvalidDataException(std::string("cannot start reading a ") + Name(format) + " stream");
    struct End {
        z_stream* s;
        ~End() { inflateEnd(s); }
    } end{&s};

    std::vector<uint8_t> buffer(std::min<size_t>(chunk, 1u << 20));
    size_t offset = 0;
    bool ended = false;
    while (true) {
        if (s.avail_in == 0 && offset < size) {
            const size_t n = std::min(chunk, size - offset);
            s.next_in = const_cast<Bytef*>(data + offset);
            s.avail_in = static_cast<uInt>(std::min<size_t>(n, 1u << 30));
            offset += s.avail_in;
        }
        s.next_out = buffer.data();
        s.avail_out = static_cast<uInt>(buffer.size());
        const int rc = inflate(&s, Z_NO_FLUSH);
        const size_t produced = buffer.size() - s.avail_out;
        // Subtracting cannot overflow, because `out` never exceeds the limit. With a limit of 100
        // and 90 bytes held, 10 more pass and 11 throw before they are stored.
        if (produced > maxBytes - out.size())
            throw InvalidDataException("the " + std::string(Name(format)) + " stream inflates past " +
                                       std::to_string(maxBytes) + " bytes");
        out.insert(out.end(), buffer.data(), buffer.data() + produced);
        if (rc == Z_STREAM_END) {
            ended = true;
            const bool more = s.avail_in > 0 || offset < size;
            if (!more) break;
            // gzip allows several members one after another; zlib streams end for good.
            if (format != Format::Gzip) throw InvalidDataException("bytes follow the end of the zlib stream");
            // The reset keeps the unread input, so the next member starts right behind this one.
            // Clearing `ended` makes a cut-off second member an error too.
            inflateReset(&s);
            ended = false;
            continue;
        }
        // No input is left and no progress is possible, so the stream was cut short; `ended` is
        // still false and the check after the loop throws.
        if (rc == Z_BUF_ERROR && s.avail_in == 0 && offset >= size) break;
        if (rc != Z_OK) {
            const char* why = s.msg != nullptr ? s.msg : "damaged data";
            throw InvalidDataException(std::string("the ") + Name(format) + " stream is damaged: " + why);
        }
    }
    if (!ended) throw InvalidDataException(std::string("the ") + Name(format) + " stream ends too early");
    return out;
}

}  // namespace zlibstreams
