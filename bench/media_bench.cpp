// Costs of the media models: one frame of a crowd of animated, sounding people, and
// decoding a downloaded 512 x 512 icon picture.
#include <benchmark/benchmark.h>
#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/MediaWorld.h"
#include "platform/media/Texture2D.h"

namespace {

using namespace sj;

// Cross-fades between walking and running every 25 physics steps, as fleeing people do.
class Wanderer : public Component {
public:
    static void Describe(ClassBuilder<Wanderer>&) {}
    Animation* anim = nullptr;
    int steps = 0;
    // Needs anim set beforehand: BM_CrowdFrame fills it in straight after AddComponent, before the
    // first frame runs.
    void FixedUpdate() override {
        // Steps 0 to 24 give 0 and ask for walk, 25 to 49 give 1 and ask for run, then it repeats.
        // The request is made on every step, even when the name has not changed, so the cost of
        // repeated requests is measured too.
        anim->CrossFade(((steps++ / 25) % 2) ? "run" : "walk");
    }
};

void BM_CrowdFrame(benchmark::State& state) {
    registerMediaClasses();
    ClassRegistry::global().add<Wanderer>("Wanderer");
    Engine engine;
    MediaWorld media(engine);
    // One clip is shared by every source, so the crowd adds sources and not clips.
    auto clip = std::make_shared<AudioClip>("sounds/steps");
    clip->length = 2;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* obj = engine.createObject("Person");
        auto* anim = obj->AddComponent<Animation>();
        for (const char* c : {"idle", "walk", "run", "Eating", "Death"}) anim->AddClip(c, 1, WrapMode::Loop);
        obj->AddComponent<Wanderer>()->anim = anim;
        auto* a = obj->AddComponent<Animator>();
        // Nothing here changes these parameters after setup, and Wanderer drives only the
        // Animation. So run stays 0: the condition for going to run stays false and the one for
        // going to walk stays true.
        a->parameters = {{"walk", AnimatorParameterType::Bool, 1}, {"run", AnimatorParameterType::Bool, 0}};
        a->states = {{"walk", "Walk", 1, true, 1, ""}, {"run", "Run", 1, true, 1, ""}};
        a->transitions = {{"", "run", {{"run", AnimatorConditionMode::If, 0}}, 0.25f, -1},
                          {"", "walk", {{"run", AnimatorConditionMode::IfNot, 0}}, 0.25f, -1}};
        auto* s = obj->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->Play();
    }
    for (auto _ : state) {
        engine.frame(1.0 / 30);
        benchmark::DoNotOptimize(media.audibleSounds().size());
    }
    // Items are people times frames, which lets the runs with 50 and 300 people be compared per
    // person.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdFrame)->Arg(50)->Arg(300);

std::vector<std::uint8_t> iconPixels() {
    std::vector<std::uint8_t> px(512 * 512 * 4);
    // The value climbs by 7 a byte and the second term changes every 512 bytes, so blocks differ:
    // byte 0 is 0, while byte 512 is 3584 ^ 1, cut to 1.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
    return px;
}

std::vector<std::uint8_t> encodePng() {
    auto px = iconPixels();
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = ihdr.height = 512;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    // SPNG_FMT_PNG says the pixels are already laid out as the header describes, so the header has
    // to be set first.
    spng_encode_image(ctx, px.data(), px.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t len = 0;
    int err = 0;
    auto* buf = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &len, &err));
    std::vector<std::uint8_t> out(buf, buf + len);
    // The encoder hands ownership of this buffer to the caller, hence the copy above and the free
    // here.
    std::free(buf);
    spng_ctx_free(ctx);
    return out;
}

std::vector<std::uint8_t> encodeJpeg() {
    auto px = iconPixels();
    jpeg_compress_struct c{};
    jpeg_error_mgr e{};
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer makes the library allocate one. buf and size are final only
    // after jpeg_finish_compress, and the caller frees the buffer.
    jpeg_mem_dest(&c, &buf, &size);
    c.image_width = c.image_height = 512;
    c.input_components = 4;
    // Set before jpeg_set_defaults, which picks the file's colour space from it. The fourth byte
    // of each pixel is not stored.
    c.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        // jpeg_write_scanlines advances next_scanline, which ends the loop. Row 1 starts at byte
        // 2048.
        JSAMPROW row = &px[size_t{c.next_scanline} * 512 * 4];
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<std::uint8_t> out(buf, buf + size);
    std::free(buf);
    jpeg_destroy_compress(&c);
    return out;
}

void decode(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    Log::SetEchoToStderr(false);
    for (auto _ : state) {
        Texture2D t(512, 512);
        benchmark::DoNotOptimize(t.LoadImage(std::span(bytes.data(), bytes.size())));
    }
    // Counts compressed bytes, so compare PNG with JPEG by time per picture and not by throughput.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_DecodeIconPng(benchmark::State& state) { decode(state, encodePng()); }
void BM_DecodeIconJpeg(benchmark::State& state) { decode(state, encodeJpeg()); }
BENCHMARK(BM_DecodeIconPng);
BENCHMARK(BM_DecodeIconJpeg);

}  // namespace
