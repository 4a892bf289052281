#include "platform/codecs/jpeg_codec.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <new>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace velmora {

// libjpeg reports errors by calling error_exit, which must not return: it longjmps back to the setjmp of
// the call in progress. A longjmp must not skip a C++ destructor, so the functions below that call
// setjmp hold only plain values, and the pixel buffer they fill belongs to their caller.

namespace {

// A progressive picture may hold many scans; one made of thousands is a way to burn the CPU, not a picture.
constexpr int kMaxScans = 1000;
// What libjpeg may take for its own buffers (a progressive picture keeps all its coefficients).
constexpr long kMaxDecoderMemory = 512L << 20;

struct Job {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 64] = {};
    bool created = false;
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
    Job* job = static_cast<Job*>(cinfo->client_data);
    (*cinfo->err->format_message)(cinfo, job->message);
    std::longjmp(job->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
    // Warnings about corrupt data that libjpeg can step over do not stop a picture from loading, but the
    // data running out does: libjpeg would go on with the picture half made (a progressive picture shows
    // its first coarse scans as if they were all of it).
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
        Job* job = static_cast<Job*>(cinfo->client_data);
        std::snprintf(job->message, sizeof job->message, "the data ends before the picture does (truncated)");
        std::longjmp(job->jump, 1);
    }
}

void OnProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->is_decompressor && d->input_scan_number > kMaxScans) {
        Job* job = static_cast<Job*>(cinfo->client_data);
        std::snprintf(job->message, sizeof job->message, "the picture holds more than %d scans", kMaxScans);
        std::longjmp(job->jump, 1);
    }
}

// Reads the header and starts decompressing into RGBA. Returns false with job->message set.
bool Start(Job& job, const uint8_t* data, size_t size, const PngLimits& limits) {
    if (setjmp(job.jump)) return false;
    job.cinfo.err = jpeg_std_error(&job.err);
    job.err.error_exit = OnError;
    job.err.emit_message = OnMessage;
    job.cinfo.client_data = &job;
    jpeg_create_decompress(&job.cinfo);
    job.created = true;
    job.cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    job.progress.progress_monitor = OnProgress;
    job.cinfo.progress = &job.progress;
    jpeg_mem_src(&job.cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&job.cinfo, TRUE);
    const uint64_t w = job.cinfo.image_width, h = job.cinfo.image_height;
    if (w < 1 || h < 1 || w > static_cast<uint64_t>(limits.maxWidth) ||
        h > static_cast<uint64_t>(limits.maxHeight) || w * h > limits.maxPixels) {
        std::snprintf(job.message, sizeof job.message,
                      "the picture is %llux%llu pixels, above the limit of %dx%d",
                      static_cast<unsigned long long>(w), static_cast<unsigned long long>(h), limits.maxWidth,
                      limits.maxHeight);
        return false;
    }
    if (limits.maxPixelsPerByte > 0 && w * h > static_cast<uint64_t>(size) * limits.maxPixelsPerByte) {
        std::snprintf(job.message, sizeof job.message, "%zu bytes are far too few for a %llux%llu picture",
                      size, static_cast<unsigned long long>(w), static_cast<unsigned long long>(h));
        return false;
    }
    job.cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&job.cinfo);
    return true;
}

// Reads every row into pixels (width * height * 4 bytes). Returns false with job->message set.
bool ReadRows(Job& job, uint8_t* pixels) {
    if (setjmp(job.jump)) return false;
    const size_t stride = static_cast<size_t>(job.cinfo.output_width) * 4;
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        JSAMPROW row = pixels + stride * job.cinfo.output_scanline;
        if (jpeg_read_scanlines(&job.cinfo, &row, 1) != 1) {
            std::snprintf(job.message, sizeof job.message,
                          "the data ends before the picture does (truncated)");
            return false;
        }
    }
    jpeg_finish_decompress(&job.cinfo);
    return true;
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool LooksLikeJpeg(std::span<const uint8_t> data) {
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool DecodeJpeg(std::span<const uint8_t> jpeg, DecodedImage& out, std::string* error,
                const PngLimits& limits) {
    if (!LooksLikeJpeg(jpeg)) return Fail(error, "not a JPEG picture");
    Job job;
    struct Destroy {
        Job& job;
        ~Destroy() {
            if (job.created) jpeg_destroy_decompress(&job.cinfo);
        }
    } destroy{job};
    if (!Start(job, jpeg.data(), jpeg.size(), limits)) return Fail(error, job.message);
    if (job.cinfo.output_components != 4) return Fail(error, "the picture's colours cannot be read as RGB");
    std::vector<uint8_t> pixels;
    try {
        pixels.resize(static_cast<size_t>(job.cinfo.output_width) * job.cinfo.output_height * 4);
    } catch (const std::bad_alloc&) {
        return Fail(error, "out of memory");
    }
    if (!ReadRows(job, pixels.data())) return Fail(error, job.message);
    out.width = static_cast<int>(job.cinfo.output_width);
    out.height = static_cast<int>(job.cinfo.output_height);
    out.pixels = std::move(pixels);
    return true;
}

}  // namespace velmora
