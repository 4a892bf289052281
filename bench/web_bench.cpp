// Budgets, release build: starting and stopping the web client (its worker thread and curl's multi
// handle) costs the main thread under 2 ms, as it happens while the app starts; handing the game a
// downloaded 1280 x 720 picture costs the frame that receives it under 1 ms, because the picture was
// decoded on the web client's thread (decoding it on the main thread, the old way, is measured beside it).
#include <benchmark/benchmark.h>

#include <vector>

#include "backends/curl/curl_web_client.h"
#include "platform/codecs/png_codec.h"
#include "platform/content/texture.h"
#include "platform/web/web_client.h"

namespace velmora {
namespace {

void BM_WebClientStartAndStop(benchmark::State& state) {
    { CurlWebClient warm; }  // curl's one-time global start belongs to the first client of the process
    for (auto _ : state) {
        CurlWebClient web;
        benchmark::DoNotOptimize(&web);
    }
}
BENCHMARK(BM_WebClientStartAndStop)->Unit(benchmark::kMillisecond);

// A picture like a promoted game's banner: gradients and flat areas.
std::vector<uint8_t> Picture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = static_cast<uint8_t>((x / 64 + y / 64) % 2 ? 220 : 90);
            p[3] = 255;
        }
    return EncodePng(px.data(), w, h, 4);
}

// What the frame does with a picture's outcome: Complete, through a client that hands outcomes over at
// once.
class InstantClient : public WebClient {
  public:
    WebResponse next;
    using WebClient::Complete;

  protected:
    void Send(const std::shared_ptr<WebRequest>& request) override { Complete(*request, next); }
};

void Apply(benchmark::State& state, bool decodedBefore) {
    WebResponse response = WebResponse::Bytes(Picture(1280, 720));
    if (decodedBefore) WebClient::DecodePicture(response);
    InstantClient web;
    web.next = response;
    for (auto _ : state) {
        auto req = web.GetTexture("https://cdn.velmora.example/promo.png");
        benchmark::DoNotOptimize(req->texture.get());
    }
}
void BM_PictureOutcomeDecodedOnTheWebThread(benchmark::State& state) {
    Apply(state, true);
}
void BM_PictureOutcomeDecodedOnTheMainThread(benchmark::State& state) {
    Apply(state, false);
}
BENCHMARK(BM_PictureOutcomeDecodedOnTheWebThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureOutcomeDecodedOnTheMainThread)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
