// The asset catalogue: when completions arrive, repeated loads, release,
// failures, the kinds of asset, and files outside the assets folder.

#include "DataTest.h"
#include "Gadget.h"

#include "engine/data/AudioClip.h"
#include "engine/data/Material.h"
#include "engine/data/SceneAsset.h"
#include "engine/data/SpriteAtlas.h"

#include <chrono>
#include <fstream>
#include <thread>

using namespace engine;

namespace {

// Loads assets by key from files the fixture writes and checks when handles complete, who shares
// an asset, when it is freed and how failures are reported. load() returns a handle that is still
// in progress; driving frames lets the catalogue's completion phase, which comes after the
// updates, finish it and run its callbacks. The journal places those callbacks among a component's
// updates. Derived fixtures repeat the check without the worker thread, or without waiting for it,
// by passing other options down.
std::vector<std::string> journal;

// Notes its update, to place completions within the frame.
class Ticker : public Component {
public:
    void update() override { journal.push_back("update"); }
};

class CatalogueTest : public test::DataTest {
protected:
    // The options go straight to the base fixture, so a derived one can change how files are read
    // and still use the same assets.
    explicit CatalogueTest(CatalogueOptions options = {}) : DataTest(options) {
        test::registerOnce([] { reflect<Ticker>("Ticker"); });
        journal.clear();
        // 2205 frames of two 16-bit channels are 8820 bytes, too few to earn an extra frame of
        // decoding time.
        asset("beep", AssetType::AudioClip, "audio/beep.wav", wav(2205, 44100, 2));  // under 16 KB
        // The picture gets no key of its own; the atlas file names it, relative to its own folder.
        write("atlases/icons.png", png(32, 16));
        asset("icons", AssetType::SpriteAtlas, "atlases/icons.json",
              R"({"image": "icons.png", "sprites": {"star": [0, 0, 16, 16], "moon": [16, 0, 16, 16]}})");
        write("materials/fur.png", png(4, 4, 0xff00ff00));
        asset("fur", AssetType::Material, "materials/fur.json", R"({"color": [1, 0.5, 0.25], "texture": "fur.png"})");
    }
};

TEST_F(CatalogueTest, CompletesInTheCompletionPhaseOfTheNextFrameNeverInsideTheRequest) {
    make("ticker")->addComponent<Ticker>();
    auto h = catalogue->load<AudioClip>("beep");
    // Attached before a frame has run, so the entry's place in the journal shows the phase in
    // which the load completes.
    h.onCompleted([&](const AssetHandle<AudioClip>& done) { journal.push_back(std::string("done:") + loadStatusName(done.status())); });
    EXPECT_EQ(h.status(), LoadStatus::InProgress);
    EXPECT_TRUE(journal.empty());
    frames(1);
    // The update comes first: completions run later in the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "done:succeeded"}));
    EXPECT_EQ(h.status(), LoadStatus::Succeeded);
    ASSERT_TRUE(h.result());
    EXPECT_EQ(h.result()->channels, 2);
    EXPECT_EQ(h.result()->sampleRate, 44100);
    EXPECT_EQ(h.result()->frames(), 2205);
    // 2205 frames at 44100 a second are 0.05 s.
    EXPECT_DOUBLE_EQ(h.result()->length(), 0.05);
    EXPECT_EQ(h.debugName(), "beep");
}

// Requests made inside a frame (here by a component's update) complete in the frame after.
class Requester : public Component {
public:
    AssetCatalogue* catalogue = nullptr;
    AssetHandle<SpriteAtlas> handle;
    uint64_t requestedIn = 0, completedIn = 0;
    void update() override {
        // A valid handle means the request was made, so later updates do not ask again.
        if (handle.isValid()) return;
        requestedIn = time().frameCount;
        handle = catalogue->load<SpriteAtlas>("icons");
        // The callback keeps a plain pointer to this component, which must therefore still exist
        // when the load completes.
        handle.onCompleted([this](const AssetHandle<SpriteAtlas>&) { completedIn = time().frameCount; });
    }
};
TEST_F(CatalogueTest, ARequestMadeDuringAFrameCompletesInTheNext) {
    test::registerOnce([] { reflect<Requester>("Requester"); });
    auto* r = make("r")->addComponent<Requester>();
    r->catalogue = catalogue;
    frames(3);
    EXPECT_EQ(r->requestedIn, 1u);
    // Frame 1's completion phase still lay ahead when the update asked, yet the load waits for
    // frame 2, so a request does not complete within its own frame.
    EXPECT_EQ(r->completedIn, 2u);
}

TEST_F(CatalogueTest, ACallbackAttachedToAFinishedHandleRunsInTheNextCompletionPhase) {
    auto h = catalogue->load<SpriteAtlas>("icons");
    frames(1);
    ASSERT_TRUE(h.succeeded());
    int calls = 0;
    // The load is already done, but the callback is still put off, so callers can rely on it not
    // running inside onCompleted.
    h.onCompleted([&](const AssetHandle<SpriteAtlas>& done) {
        ++calls;
        EXPECT_TRUE(done.result()->find("moon"));
    });
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(2);
    // More frames must not repeat a callback that has run.
    EXPECT_EQ(calls, 1);
}

TEST_F(CatalogueTest, TwoLoadsOfOneKeyCompleteTwiceWithTheSameAsset) {
    auto a = catalogue->load<SpriteAtlas>("icons");
    auto b = catalogue->load<SpriteAtlas>("icons");
    int done = 0;
    a.onCompleted([&](const AssetHandle<SpriteAtlas>&) { ++done; });
    b.onCompleted([&](const AssetHandle<SpriteAtlas>&) { ++done; });
    frames(1);
    EXPECT_EQ(done, 2);
    // Results are compared as pointers: both handles share one asset, not two equal ones.
    EXPECT_EQ(a.result(), b.result());
    // Loading again once loaded still completes later, with the same atlas.
    auto c = catalogue->load<SpriteAtlas>("icons");
    c.onCompleted([&](const AssetHandle<SpriteAtlas>&) { ++done; });
    // Being loaded already does not shorten the path: a new handle starts in progress and
    // completes in a frame like the first.
    EXPECT_EQ(c.status(), LoadStatus::InProgress);
    EXPECT_EQ(done, 2);
    frames(1);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(c.result(), a.result());
    // Handles compare by request, not by asset, so two handles on the same atlas differ.
    EXPECT_NE(a, c);
}

TEST_F(CatalogueTest, ReleasedAssetsAreFreedWhenNothingHoldsThem) {
    auto a = catalogue->load<AudioClip>("beep");
    auto b = catalogue->load<AudioClip>("beep");
    frames(1);
    // Watches the clip without keeping it alive, so its end can be seen from here.
    std::weak_ptr<const AudioClip> clip = a.result();
    ASSERT_FALSE(clip.expired());
    a.release();
    EXPECT_FALSE(a.isValid());
    EXPECT_EQ(a.result(), nullptr);
    // The other handle still holds the key, so releasing one does not let the asset go.
    EXPECT_TRUE(catalogue->isHeld("beep"));
    std::shared_ptr<const AudioClip> kept = b.result();
    b.release();
    // isHeld() follows the handles: it turns false here although kept still owns the clip.
    EXPECT_FALSE(catalogue->isHeld("beep"));
    EXPECT_FALSE(clip.expired());  // still held here
    kept.reset();
    EXPECT_TRUE(clip.expired());
    a.release();  // twice is harmless
}

TEST_F(CatalogueTest, AHandleReleasedBeforeItCompletesGetsNoCallback) {
    auto h = catalogue->load<AudioClip>("beep");
    int calls = 0;
    h.onCompleted([&](const AssetHandle<AudioClip>&) { ++calls; });
    // Releasing also drops the waiting callback, so code that gives up a handle is not called back
    // later.
    h.release();
    frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(catalogue->isHeld("beep"));
}

struct FailCase {
    const char* what;
    const char* key;
    AssetType type;
    const char* error;
};

// Lets a failing run print the case by its description.
std::ostream& operator<<(std::ostream& os, const FailCase& c) { return os << c.what; }

class CatalogueFailTest : public CatalogueTest, public ::testing::WithParamInterface<FailCase> {
protected:
    CatalogueFailTest() {
        write("audio/bad.wav", "RIFF nonsense");
        // entry() only adds the key and path to the catalogue, while asset() writes the file as
        // well; "gone" below relies on this to name a file that is not there.
        entry("bad", AssetType::AudioClip, "audio/bad.wav");
        entry("gone", AssetType::AudioClip, "audio/gone.wav");
        // The sprite asks for 64x64 pixels of a picture that is 32x16.
        asset("badatlas", AssetType::SpriteAtlas, "atlases/bad.json",
              R"({"image": "icons.png", "sprites": {"huge": [0, 0, 64, 64]}})");
        asset("nopic", AssetType::SpriteAtlas, "atlases/nopic.json", R"({"image": "none.png", "sprites": {}})");
        write("atlases/notpng.png", "not a picture");
        asset("notpng", AssetType::SpriteAtlas, "atlases/notpng.json", R"({"image": "notpng.png", "sprites": {}})");
        asset("badfur", AssetType::Material, "materials/bad.json", R"({"colour": [1, 0, 0]})");
        entry("outside", AssetType::Material, "../outside.json");
        entry("absolute", AssetType::Material, "/etc/hostname");
        // A path through this link contains no "..", so it passes a check of the text alone; only
        // following the link shows that it leaves the folder.
        std::filesystem::create_symlink("/etc", assets.path() / "etc");
        entry("linked", AssetType::Material, "etc/hostname");
        entry("folder", AssetType::Material, "materials");
        // The catalogue path itself is good here; the texture named inside the file is what climbs
        // out, so paths found in files need the same check.
        asset("escape", AssetType::Material, "materials/escape.json", R"({"texture": "../../../etc/x.png"})");
    }
};

TEST_P(CatalogueFailTest, FailsTheHandleWithAnErrorAndNothingElse) {
    const FailCase& c = GetParam();
    std::shared_ptr<LoadRequest> r;
    AssetHandleBase h;
    // The asset type is a template argument, fixed when compiled, so the case's runtime type has
    // to be mapped to a call by hand.
    switch (c.type) {
    case AssetType::AudioClip: h = catalogue->load<AudioClip>(c.key); break;
    case AssetType::SpriteAtlas: h = catalogue->load<SpriteAtlas>(c.key); break;
    case AssetType::Material: h = catalogue->load<Material>(c.key); break;
    default: FAIL();
    }
    // Even a key that does not exist fails later, through the handle, rather than at the call.
    EXPECT_EQ(h.status(), LoadStatus::InProgress);
    frames(1);
    EXPECT_EQ(h.status(), LoadStatus::Failed);
    EXPECT_EQ(h.error(), c.error);
    // The error goes to whoever holds the handle; the catalogue does not log it too.
    EXPECT_TRUE(logs->entries().empty());
}

// Messages are compared whole, so a change of wording has to be made here as well. Paths appear
// relative to the assets folder, and a fault inside a file names that file first.
INSTANTIATE_TEST_SUITE_P(
    Failures, CatalogueFailTest,
    ::testing::Values(
        FailCase{"missing key", "beeep", AssetType::AudioClip, "asset \"beeep\" is not in the catalogue (closest: \"beep\")"},
        FailCase{"key of another type", "icons", AssetType::AudioClip, "\"icons\" is a sprite atlas, not an audio clip"},
        FailCase{"missing file", "gone", AssetType::AudioClip, "file audio/gone.wav does not exist"},
        FailCase{"bad sound", "bad", AssetType::AudioClip,
                 "audio/bad.wav: not a sound file that can be read (Format not recognised.)"},
        FailCase{"sprite outside the picture", "badatlas", AssetType::SpriteAtlas,
                 "atlases/bad.json: sprite \"huge\": rectangle [0, 0, 64, 64] does not lie inside the 32x16 picture"},
        FailCase{"missing picture", "nopic", AssetType::SpriteAtlas, "file atlases/none.png does not exist"},
        FailCase{"bad picture", "notpng", AssetType::SpriteAtlas,
                 "atlases/notpng.png: not a picture that can be read (unknown image type)"},
        FailCase{"bad material entry", "badfur", AssetType::Material,
                 "materials/bad.json: \"colour\": unknown entry (expected \"color\", \"texture\" or \"transparent\")"},
        FailCase{"path leaving the folder", "outside", AssetType::Material,
                 "asset path \"../outside.json\" may not leave the assets folder"},
        FailCase{"absolute path", "absolute", AssetType::Material,
                 "asset path \"/etc/hostname\" must be relative to the assets folder"},
        FailCase{"link out of the folder", "linked", AssetType::Material,
                 "asset path \"etc/hostname\" leads outside the assets folder"},
        FailCase{"a folder", "folder", AssetType::Material, "materials is not a regular file"},
        FailCase{"texture path leaving the folder", "escape", AssetType::Material,
                 "asset path \"materials/../../../etc/x.png\" may not leave the assets folder"}));

TEST_F(CatalogueTest, MaterialsHaveTheirColourAndTexture) {
    // loadNow returns the finished asset without a frame being driven.
    auto fur = catalogue->loadNow<Material>("fur");
    EXPECT_EQ(fur->name, "fur");
    // The file gives three numbers; the fourth, alpha, is filled in as 1.
    EXPECT_EQ(fur->color, Color(1, 0.5f, 0.25f, 1));
    ASSERT_TRUE(fur->texture);
    EXPECT_EQ(fur->texture->width, 4);
    EXPECT_EQ(fur->texture->pixels[1], 0xff);  // green of 0xff00ff00 read as RGBA bytes 00 ff 00 ff
    EXPECT_FALSE(fur->transparent);
}

TEST_F(CatalogueTest, TheIndexFileMapsKeysToTypesAndPaths) {
    write("catalogue.json", R"({"format": 1, "assets": {
        "beep": {"type": "audio", "path": "audio/beep.wav"},
        "icons": {"type": "atlas", "path": "atlases/icons.json"}}})");
    ASSERT_TRUE(catalogue->loadIndex());
    // Loading an index replaces the entries: "fur", added by the fixture, is not in the file and
    // is gone.
    EXPECT_FALSE(catalogue->contains("fur"));
    ASSERT_TRUE(catalogue->find("icons"));
    EXPECT_EQ(catalogue->find("icons")->type, AssetType::SpriteAtlas);
    EXPECT_EQ(catalogue->closestKeys("beeps", 1), std::vector<std::string>{"beep"});
}

TEST_F(CatalogueTest, AFaultyIndexIsRefusedWithOneErrorNamingTheEntry) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"assets": {"x": {"type": "sound", "path": "a.wav"}}})",
         "Asset catalogue: catalogue.json: asset \"x\": \"type\": expected one of scene, template, audio, atlas, material"},
        {R"({"assets": {"x": {"type": "audio", "path": "../a.wav"}}})",
         "Asset catalogue: catalogue.json: asset path \"../a.wav\" may not leave the assets folder"},
        {R"({"assets": {"x": {"type": "audio"}}})", "Asset catalogue: catalogue.json: asset \"x\": \"path\": expected a path under assets/"},
        {R"({"assets": {"x": {"type": "audio", "path": "a.wav", "size": 3}}})",
         "Asset catalogue: catalogue.json: asset \"x\": unknown entry \"size\" (expected \"type\" and \"path\")"},
        {"{", "Asset catalogue: catalogue.json: bad JSON at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal"},
    };
    for (auto& [text, error] : cases) {
        logs->clear();
        // The second argument only names the text in error messages; the JSON comes from the
        // string.
        EXPECT_FALSE(catalogue->loadIndex(text, "catalogue.json"));
        ASSERT_EQ(logs->entries().size(), 1u);
        EXPECT_EQ(logs->entries()[0].message, error);
        // A refused index leaves no old entries behind: even "beep" from the fixture is gone.
        EXPECT_FALSE(catalogue->contains("beep"));
    }
    logs->clear();
    std::filesystem::remove(assets.path() / "catalogue.json");
    EXPECT_FALSE(catalogue->loadIndex());
    EXPECT_TRUE(logs->contains(LogLevel::Error, "Asset catalogue: file catalogue.json does not exist"));
}

// Decoding takes time: a sound file completes a frame later for every 16 KB
// of it, after the sounds requested before it, whatever the machine.
TEST_F(CatalogueTest, LargerSoundsCompleteLaterInOrderOfRequest) {
    asset("song", AssetType::AudioClip, "audio/song.wav", wav(24000, 44100, 2));  // 96 KB: 5 frames more
    asset("tune", AssetType::AudioClip, "audio/tune.wav", wav(8192, 44100, 2));   // 32 KB: 2 frames more
    auto song = catalogue->load<AudioClip>("song");
    auto tune = catalogue->load<AudioClip>("tune");
    auto beep = catalogue->load<AudioClip>("beep");
    // -1 stands for not yet complete, so the loop below notes only the first frame in which a
    // handle has succeeded.
    std::vector<int> doneAt(3, -1);
    for (int frame = 1; frame <= 10; ++frame) {
        frames(1);
        for (auto [i, h] : {std::pair{0, &song}, {1, &tune}, {2, &beep}})
            if (doneAt[size_t(i)] < 0 && h->succeeded()) doneAt[size_t(i)] = frame;
    }
    // Song needs 1 + 5 = 6 frames, tune two more after it, so 8. Beep needs no extra time but was
    // requested last, and so it completes with tune and not before.
    EXPECT_EQ(doneAt, (std::vector<int>{6, 8, 8}));
}

// Sprites keep their picture but not their atlas; a file with many sprites
// of one atlas still reads and decodes it once.
TEST_F(CatalogueTest, AFileWithManySpritesOfOneAtlasDecodesItOnce) {
    // Two of the three objects use the same sprite and one another, so sharing is tested both
    // within a sprite and across sprites.
    asset("panel", AssetType::Scene, "scenes/panel.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Gadget", "fields": {"icon": {"asset": "icons", "sprite": "star"}}}]},
        {"name": "B", "components": [{"type": "Gadget", "fields": {"icon": {"asset": "icons", "sprite": "moon"}}}]},
        {"name": "C", "components": [{"type": "Gadget", "fields": {"icon": {"asset": "icons", "sprite": "star"}}}]}]})");
    auto panel = catalogue->loadNow<SceneAsset>("panel");
    // Plain pointers are enough for comparing, as the panel keeps its sprites and their picture
    // alive.
    std::vector<const Image*> pictures;
    for (const char* name : {"A", "B", "C"}) {
        const test::Gadget* g = panel->content().find(name)->getComponent<test::Gadget>();
        ASSERT_TRUE(g && g->icon) << name;
        pictures.push_back(g->icon->texture.get());
    }
    // A second decoding would have made another Image at another address.
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_EQ(pictures[1], pictures[2]);
    EXPECT_FALSE(catalogue->isHeld("icons"));  // nothing holds the atlas once the file is read
}

TEST_F(CatalogueTest, PriorityIsRecordedOnTheHandle) {
    // Only the recorded value is checked here, not an effect on the order of loading.
    auto h = catalogue->load<AudioClip>("beep", 100);
    EXPECT_EQ(h.priority(), 100);
    EXPECT_EQ(h.key(), "beep");
}

// Without the worker every file is read in the completion phase: the same frames.
class InlineCatalogueTest : public CatalogueTest {
protected:
    // The first option turns the worker off; the second keeps the fixed completion frames.
    InlineCatalogueTest() : CatalogueTest(CatalogueOptions{false, true}) {}
};

TEST_F(InlineCatalogueTest, CompletesInTheSameFrameAsWithTheWorker) {
    auto h = catalogue->load<SpriteAtlas>("icons");
    EXPECT_EQ(h.status(), LoadStatus::InProgress);
    // One frame is enough, as with the worker, so a game behaves alike in both modes.
    frames(1);
    EXPECT_TRUE(h.succeeded());
}

// Not waiting: a load completes once the worker has it, one frame later at the earliest.
class FreeCatalogueTest : public CatalogueTest {
protected:
    FreeCatalogueTest() : CatalogueTest(CatalogueOptions{true, false}) {}
};

TEST_F(FreeCatalogueTest, CompletesWhenTheWorkerIsDone) {
    auto h = catalogue->load<AudioClip>("beep");
    // The worker's speed decides the frame here, so the loop polls, but with a limit: a load that
    // never finishes fails the test after 5000 tries instead of hanging it.
    for (int i = 0; i < 5000 && h.status() == LoadStatus::InProgress; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(h.succeeded());
    // Holds only if the handle was still in progress at first, so that at least one frame had to
    // run.
    EXPECT_GE(engine->time().frameCount, 1u);
}

}  // namespace
