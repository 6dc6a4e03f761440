// The mixer that device backends run on their audio thread: gains, sums,
// resampling, ends and loops, and read positions across hand-overs.

#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> clipOf(std::initializer_list<float> samples, int rate = 44100, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->samples = samples;
    return clip;
}

AudioVoice voice(std::shared_ptr<const AudioClip> clip, uint64_t generation, float gain = 1, bool loop = false,
                 double position = 0) {
    AudioVoice v;
    v.generation = generation;
    v.clip = std::move(clip);
    v.gain = gain;
    v.loop = loop;
    v.position = position;
    return v;
}

// Mixes frames frames and answers the left channel (stereo output).
std::vector<float> left(AudioMixer& mixer, int frames) {
    std::vector<float> out(size_t(frames) * 2, 99.0f);
    mixer.mix(out.data(), frames);
    std::vector<float> l;
    for (int i = 0; i < frames; ++i) l.push_back(out[size_t(i) * 2]);
    return l;
}

void submit(AudioMixer& mixer, std::vector<AudioVoice> voices) { mixer.submit(voices); }

TEST(AudioMixerTest, WithNothingSubmittedItIsSilent) {
    AudioMixer mixer(44100, 2);
    EXPECT_EQ(left(mixer, 4), std::vector<float>(4, 0.0f));
}

TEST(AudioMixerTest, MonoPlaysOnBothChannelsAtItsGainAndVoicesAddUp) {
    AudioMixer mixer(44100, 2);
    submit(mixer, {voice(clipOf({0.2f, -0.4f, 0.6f, 0.8f}), 1, 0.5f), voice(clipOf({0.8f, 0.8f, 0.8f, 0.8f}), 2)});
    std::vector<float> out(8);
    mixer.mix(out.data(), 4);
    const std::vector<float> expected{0.9f, 0.9f, 0.6f, 0.6f, 1.1f, 1.1f, 1.2f, 1.2f};  // not clipped
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
}

TEST(AudioMixerTest, StereoClipsKeepTheirChannels) {
    AudioMixer mixer(44100, 2);
    submit(mixer, {voice(clipOf({0.1f, -0.1f, 0.2f, -0.2f}, 44100, 2), 1)});
    std::vector<float> out(4);
    mixer.mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f}));
}

TEST(AudioMixerTest, OtherSampleRatesAreResampled) {
    struct Case {
        int clipRate;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {22050, {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f}},  // half rate: every other frame interpolated
        {88200, {0, 0.2f, 0.4f, 0, 0, 0}},              // double rate: every other sample, then the end
    };
    for (const Case& c : cases) {
        AudioMixer mixer(44100, 2);
        submit(mixer, {voice(clipOf({0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, c.clipRate), 1)});
        const std::vector<float> got = left(mixer, 6);
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6) << c.clipRate << " " << i;
    }
}

TEST(AudioMixerTest, EndsOrLoops) {
    for (bool loop : {false, true}) {
        AudioMixer mixer(44100, 2);
        submit(mixer, {voice(clipOf({0.1f, 0.2f, 0.3f}), 1, 1, loop)});
        const std::vector<float> got = left(mixer, 5);
        const std::vector<float> expected =
            loop ? std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f} : std::vector<float>{0.1f, 0.2f, 0.3f, 0, 0};
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << loop << " " << i;
        EXPECT_NEAR(left(mixer, 1)[0], loop ? 0.3f : 0.0f, 1e-6);
    }
}

TEST(AudioMixerTest, ReadPositionsCarryOverUntilTheVoiceJumps) {
    AudioMixer mixer(44100, 2);
    auto ramp = clipOf({0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    submit(mixer, {voice(ramp, 7)});
    EXPECT_NEAR(left(mixer, 2)[1], 0.1f, 1e-6);
    // The main thread's idea of the position lags; the same voice reads on.
    submit(mixer, {voice(ramp, 7, 1, false, 0)});
    EXPECT_NEAR(left(mixer, 2)[0], 0.2f, 1e-6);
    // A new generation starts where it is told.
    submit(mixer, {voice(ramp, 8, 1, false, 6)});
    const std::vector<float> got = left(mixer, 3);
    EXPECT_NEAR(got[0], 0.6f, 1e-6);
    EXPECT_NEAR(got[1], 0.7f, 1e-6);
    EXPECT_EQ(got[2], 0.0f);
    // A voice left out of a hand-over is silent.
    submit(mixer, {});
    EXPECT_EQ(left(mixer, 2), std::vector<float>(2, 0.0f));
}

TEST(AudioMixerTest, SubmitGivesBackTheListTheMixerLetGoOf) {
    AudioMixer mixer(44100, 1);
    auto clip = clipOf({0.5f});
    float sample = 0;
    std::vector<AudioVoice> voices{voice(clip, 1)};
    mixer.submit(voices);
    EXPECT_TRUE(voices.empty());
    mixer.mix(&sample, 1);
    EXPECT_EQ(sample, 0.5f);
    submit(mixer, {});
    mixer.mix(&sample, 1);  // the mixer lets go of the list that holds the clip
    EXPECT_EQ(sample, 0.0f);
    std::vector<AudioVoice> next;
    mixer.submit(next);
    // It comes back here, so the clip is released on this thread, not the audio thread.
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].clip, clip);
    EXPECT_EQ(clip.use_count(), 2);
    next.clear();
    EXPECT_EQ(clip.use_count(), 1);
}

TEST(AudioMixerTest, BrokenClipsAreSilentNotFatal) {
    AudioMixer mixer(44100, 2);
    auto empty = std::make_shared<AudioClip>();
    auto noRate = std::make_shared<AudioClip>();
    noRate->sampleRate = 0;
    noRate->samples = {0.5f, 0.5f};
    submit(mixer, {voice(empty, 1, 1, true), voice(noRate, 2, 1, true), voice(nullptr, 3)});
    EXPECT_EQ(left(mixer, 3), std::vector<float>(3, 0.0f));
}

}  // namespace
