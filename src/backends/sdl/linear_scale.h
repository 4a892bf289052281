#pragma once
// A picture scaled smoothly onto 32-bit pixels: a scene's backdrop stretched over the canvas on its first
// frame, and the scaled copies the renderer keeps of pictures drawn at one size frame after frame. SDL's
// software renderer stretches a 540 x 960 backdrop over a 1080 x 1920 canvas in about 2.5 ms on the
// drawing thread alone (bench/scale_bench.cpp), the longest step of the game's first frame. This takes
// under 2 ms on one thread, and its rows can be shared out among threads (RowBands).
#include <cstdint>

namespace velmora {

struct LinearScale {
    const void* src = nullptr;  // ARGB8888 words, `srcPitch` bytes from one row to the next
    int srcW = 0, srcH = 0, srcPitch = 0;
    void* dst = nullptr;  // likewise
    int dstPitch = 0;
    // Where the scaled picture lies in dst (it may reach past dst's edges) and the part of dst written
    // ([clipX0, clipX1) x [clipY0, clipY1), which must lie inside dst).
    int x = 0, y = 0, w = 0, h = 0;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

// Writes the rows [rowFrom, rowTo) of dst that the job covers (rows outside the clip or the placement are
// skipped, so a caller may hand each thread a band of rows). Bilinear: each pixel samples the source at
// its centre's place, between the four nearest source pixels, clamped at the edges; every channel
// (alpha too) is weighed alike and comes out within 1 of exact. This is the filter SDL's renderer scales
// a linear texture with, so a picture drawn scaled and one drawn from a scaled copy look the same.
void ScaleArgbLinear(const LinearScale& job, int rowFrom, int rowTo);

// The whole clip.
inline void ScaleArgbLinear(const LinearScale& job) {
    ScaleArgbLinear(job, job.clipY0, job.clipY1);
}

}  // namespace velmora
