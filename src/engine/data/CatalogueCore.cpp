/*
 * Serves assets either through requests that finish in a later frame or at once on the calling
 * thread. request() queues an entry and, for an asset not in the cache, a worker job;
 * completions() later turns the prepared data into the asset through finalize() and build(), then
 * runs the callbacks. loadNow() and resolveAsset() skip the queue, and templates inside templates
 * come back to build() through them. The cache has a weak reference for sharing and a strong one
 * while requests hold the asset. Jobs work on copies; the members here have no lock, so the
 * methods belong on one thread.
 */
#include "engine/data/CatalogueCore.h"

#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"
#include "engine/data/NameHints.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/SceneAsset.h"
#include "engine/data/FieldJson.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

CatalogueCore::CatalogueCore(Engine& e, std::filesystem::path assetsDir, CatalogueOptions o)
    : engine(e), folder(std::move(assetsDir), o.maxFileBytes), options(o), worker_(o.worker) {}

CatalogueCore::~CatalogueCore() {
    // Callbacks may hold handles; dropping them here breaks those cycles.
    for (auto& p : pending) p.request->callbacks.clear();
    for (auto& x : external_) x.request->callbacks.clear();
}

// One frame ahead, so that a request does not complete in the frame it was made, even when the
// asset is cached or the key is wrong.
uint64_t CatalogueCore::dueFrame() const { return engine.time().frameCount + 1; }

namespace {
// Compressed sound the worker decodes in a frame's time at 60 frames a
// second, with room to spare for a slower machine: the three 200 KB Ogg
// tracks (50 s of music each) decode in 0.1 s here and are due after
// 0.65 s. A headless run goes faster than real time and may still wait.
constexpr uintmax_t kAudioBytesPerFrame = 16 * 1024;
}  // namespace

uint64_t CatalogueCore::audioDueFrame(const CatalogueEntry& e) {
    std::error_code ec;
    uintmax_t bytes = 0;
    try {
        bytes = std::filesystem::file_size(folder.resolve(e.path), ec);
    } catch (const DataError&) {
        // The load itself reports the refused path.
    }
    // On failure file_size returns the largest value of its type, which would push the due frame
    // out of reach.
    if (ec) bytes = 0;
    // Clips line up behind one another, as the single worker decodes them. At frame 100 with
    // nothing waiting, a file of 163840 bytes adds 10 frames to 101 and is due at 111; a second
    // one like it is due at 121. Files under 16 KB add nothing.
    audioQueueEnd_ = std::max(audioQueueEnd_, dueFrame()) + bytes / kAudioBytesPerFrame;
    return audioQueueEnd_;
}

const CatalogueEntry* CatalogueCore::entry(std::string_view key) const {
    auto it = index->find(key);
    return it == index->end() ? nullptr : &it->second;
}

std::string CatalogueCore::missingKey(std::string_view key, std::string_view kind) const {
    std::vector<std::string> names;
    for (auto& [k, e] : *index) names.push_back(k);
    return std::string(kind) + " " + inQuotes(key) + " is not in the catalogue" + closestHint(std::move(names), key, 1);
}

// Does not throw for a missing key or a wrong type: the error is stored with the pending entry and
// reported by completions(), so callers handle failures in one place.
std::shared_ptr<LoadRequest> CatalogueCore::request(std::string_view key, AssetType type, int priority) {
    auto r = std::make_shared<LoadRequest>();
    r->key = std::string(key);
    r->debugName = r->key;
    r->priority = priority;
    r->status = LoadStatus::InProgress;
    // A weak reference, so a request that outlives the catalogue does not keep it alive.
    r->owner = weak_from_this();
    Pending p;
    p.request = r;
    p.type = type;
    p.dueFrame = dueFrame();
    const CatalogueEntry* e = entry(key);
    if (!e) {
        p.error = missingKey(key, "asset");
    } else if (e->type != type) {
        p.error = inQuotes(key) + " is " + std::string(assetTypeNoun(e->type)) + ", not " +
                  std::string(assetTypeNoun(type));
    } else if (auto c = cache.find(key); c != cache.end() && !c->second.alive.expired()) {
        // The strong reference keeps the cached asset alive until the request completes.
        p.result = c->second.alive.lock();
    } else {
        // One read of the files for every request of the key still waiting.
        for (auto& other : pending)
            if (other.prepared && other.request->key == key && other.type == type) {
                // The shared job keeps the priority it was first posted with.
                p.prepared = other.prepared;
                p.job = other.job;
                p.dueFrame = std::max(p.dueFrame, other.dueFrame);
                break;
            }
        if (!p.prepared) {
            p.prepared = std::make_shared<Prepared>();
            // The job captures copies and shared pointers instead of this, so the worker thread
            // does not touch the catalogue's members.
            auto prepared = p.prepared;
            auto snapshot = index;
            AssetFolder files = folder;
            std::string k(key);
            p.job = worker_.post([prepared, snapshot, files, k, type] { prepareAsset(files, *snapshot, k, type, *prepared); },
                                 priority);
            if (type == AssetType::AudioClip) p.dueFrame = audioDueFrame(*e);
        }
    }
    pending.push_back(std::move(p));
    return r;
}

// Makes a request that is not put in pending, so it stays in progress until someone passes it to
// finishExternal().
std::shared_ptr<LoadRequest> CatalogueCore::makeRequest(std::string key, int priority) {
    auto r = std::make_shared<LoadRequest>();
    r->key = key;
    r->debugName = std::move(key);
    r->priority = priority;
    r->status = LoadStatus::InProgress;
    r->owner = weak_from_this();
    return r;
}

void CatalogueCore::finishExternal(const std::shared_ptr<LoadRequest>& request, std::shared_ptr<const void> result,
                                   std::string error) {
    // A request that has already ended is left as it is, so finishing twice does no harm.
    if (!request || request->status != LoadStatus::InProgress) return;
    // Outside completions() the result waits for the next call of it, so callbacks do not run in
    // the middle of the caller's code.
    if (inCompletions_) complete(request, std::move(result), std::move(error), false);
    else external_.push_back({request, std::move(result), std::move(error)});
}

std::shared_ptr<const void> CatalogueCore::finalize(const std::string& key, AssetType type, Prepared& prepared) {
    // Another load may have made the asset since the request. The living copy is returned, even if
    // this preparation failed, so that users of a key share one object.
    if (auto c = cache.find(key); c != cache.end())
        if (auto alive = c->second.alive.lock()) return alive;
    if (!prepared.error.empty()) throw DataError(prepared.error);
    if (type != AssetType::Scene && type != AssetType::ObjectTemplate) {
        cache[key].alive = prepared.asset;
        return prepared.asset;
    }
    // Lets build() find the parsed documents, also for templates nested in this one. The guard
    // takes the pointer off again even when build() throws.
    preparedStack_.push_back(&prepared);
    struct Pop {
        std::vector<Prepared*>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{preparedStack_};
    return build(key, type);
}

std::shared_ptr<const void> CatalogueCore::build(const std::string& key, AssetType type) {
    // building_ holds the keys now being built, outermost first. If a contains b and b contains a,
    // the second a is found here and the message shows a -> b -> a. Without this test the
    // recursion would go on until the depth limit, as a key enters the cache only after its build.
    if (std::find(building_.begin(), building_.end(), key) != building_.end()) {
        std::string chain;
        for (auto& k : building_) chain += k + " -> ";
        throw DataError("template " + inQuotes(key) + " contains itself (" + chain + key + ")");
    }
    if (building_.size() >= size_t(kMaxJsonDepth))
        throw DataError("templates nested more than " + std::to_string(kMaxJsonDepth) + " deep");
    const CatalogueEntry* e = entry(key);
    if (!e) throw DataError(missingKey(key, "asset"));
    const std::string path = e->path;
    // The document from the worker, else read now.
    const Json* doc = nullptr;
    // Declared out here because doc may point to it until the reader is done.
    Json readNow;
    // The innermost preparation is searched first. Nothing is found when loadNow() came straight
    // here, or when the worker left the template out, for instance because it could not be read;
    // reading it again below then raises the error where the template is named.
    for (auto it = preparedStack_.rbegin(); it != preparedStack_.rend() && !doc; ++it)
        if (auto d = (*it)->documents.find(key); d != (*it)->documents.end()) doc = &d->second;
    if (!doc) {
        readNow = parseJsonText(folder.read(path), path);
        doc = &readNow;
    }
    building_.push_back(key);
    // Runs on success and failure alike. When the outermost build ends, the assets kept for its
    // duration are let go, and those that nothing else uses are freed.
    struct Pop {
        std::vector<std::string>& stack;
        std::vector<std::shared_ptr<const void>>& used;
        ~Pop() {
            stack.pop_back();
            if (stack.empty()) used.clear();
        }
    } pop{building_, usedWhileBuilding_};
    SceneReader reader(engine, *this);
    std::shared_ptr<const void> asset;
    if (type == AssetType::Scene) asset = reader.readScene(*doc, key, path);
    else asset = reader.readTemplate(*doc, key, path);
    // A weak entry: it lets others share the asset but does not keep it alive.
    cache[key].alive = asset;
    return asset;
}

// Loads on the calling thread and throws DataError on failure. The cache does not hold the result,
// so the caller must keep the pointer for as long as it needs the asset.
std::shared_ptr<const void> CatalogueCore::loadNow(std::string_view k, AssetType type) {
    const std::string key(k);
    const CatalogueEntry* e = entry(key);
    if (!e) throw DataError(missingKey(key, "asset"));
    if (e->type != type)
        throw DataError(inQuotes(key) + " is " + std::string(assetTypeNoun(e->type)) + ", not " +
                        std::string(assetTypeNoun(type)));
    if (auto c = cache.find(key); c != cache.end())
        if (auto alive = c->second.alive.lock()) return alive;
    // Scenes and templates need no preparation, because build() reads each missing document
    // itself.
    if (type == AssetType::Scene || type == AssetType::ObjectTemplate) return build(key, type);
    Prepared prepared;
    prepareAsset(folder, *index, key, type, prepared);
    // An error caught by prepareAsset() is thrown here as DataError.
    return finalize(key, type, prepared);
}

std::shared_ptr<const void> CatalogueCore::resolveAsset(const std::string& key, std::type_index t) {
    std::optional<AssetType> type = assetTypeOf(t);
    if (!type) throw FieldError("assets of this kind are not in the catalogue");
    const bool isTemplate = *type == AssetType::ObjectTemplate;
    const CatalogueEntry* e = entry(key);
    if (!e) throw FieldError(missingKey(key, isTemplate ? "template" : "asset"));
    if (e->type != *type)
        throw FieldError(inQuotes(key) + " is " + std::string(assetTypeNoun(e->type)) + ", not " +
                         std::string(assetTypeNoun(*type)));
    try {
        std::shared_ptr<const void> asset = loadNow(key, *type);
        // The cache's reference is weak, so without this an asset named several times in one build
        // could be freed and loaded again in between.
        if (!building_.empty()) usedWhileBuilding_.push_back(asset);
        return asset;
    } catch (const DataError& err) {
        // Turns a load failure into an error of the field that names the asset, with the cause at
        // the end.
        throw FieldError(std::string(isTemplate ? "template " : "asset ") + inQuotes(key) + " does not load: " + err.what());
    }
}

void CatalogueCore::checkAssetKey(const std::string& key, std::type_index t) {
    std::optional<AssetType> type = assetTypeOf(t);
    const CatalogueEntry* e = entry(key);
    if (!e) throw FieldError(missingKey(key, "asset"));
    // A C++ type the catalogue does not know passes once the key exists, whereas resolveAsset()
    // refuses it. Nothing is loaded here.
    if (type && e->type != *type)
        throw FieldError(inQuotes(key) + " is " + std::string(assetTypeNoun(e->type)) + ", not " +
                         std::string(assetTypeNoun(*type)));
}

// Ends a request once: a null result means failure with the given error. The status is set before
// the callbacks run, so they see the final state.
void CatalogueCore::complete(const std::shared_ptr<LoadRequest>& r, std::shared_ptr<const void> result, std::string error,
                             bool holds) {
    if (r->status != LoadStatus::InProgress) return;
    if (result) {
        r->status = LoadStatus::Succeeded;
        // A request released while it was loading still changes status, but takes no result and no
        // hold.
        if (!r->released) {
            r->result = result;
            // Requests made by others (scene activations) do not hold the catalogue's copy.
            if (holds) {
                Cached& c = cache[r->key];
                c.alive = result;
                c.held = result;
                // Counted once per request; holding tells release() that there is a hold to give
                // back.
                ++c.holders;
                r->holding = true;
            }
        }
    } else {
        r->status = LoadStatus::Failed;
        r->error = std::move(error);
    }
    runCallbacks(*r, std::move(r->callbacks));
}

void CatalogueCore::runCallbacks(LoadRequest& r, std::vector<std::function<void()>> callbacks) {
    r.callbacks.clear();
    for (auto& f : callbacks) {
        if (r.released) return;
        try {
            f();
        } catch (const std::exception& e) {
            engine.log().error("Completion of the load of {} failed: {}", r.debugName, e.what());
        } catch (...) {
            engine.log().error("Completion of the load of {} failed", r.debugName);
        }
    }
}

// Delivers what has come due, in a fixed order: callbacks added after their request ended, then
// results from finishExternal(), then pending loads in the order they were requested.
void CatalogueCore::completions() {
    inCompletions_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{inCompletions_};
    const uint64_t frame = engine.time().frameCount;

    std::vector<Late> late;
    // Swapped out first, so callbacks added during the loop wait for the next call instead of
    // changing the list being walked.
    late.swap(late_);
    for (auto& l : late) {
        auto r = l.request.lock();
        // Late callbacks hold their request weakly: if nobody keeps it any more, the callback is
        // dropped.
        if (!r || r->released) continue;
        try {
            l.callback();
        } catch (const std::exception& e) {
            engine.log().error("Completion of the load of {} failed: {}", r->debugName, e.what());
        }
    }

    std::vector<External> external;
    external.swap(external_);
    for (auto& x : external) complete(x.request, std::move(x.result), std::move(x.error), false);

    // Requests made while these complete wait for the next frame.
    std::vector<Pending> ready;
    for (size_t i = 0; i < pending.size();) {
        Pending& p = pending[i];
        bool due = p.dueFrame <= frame;
        // Without waitForLoads, an unfinished job postpones its request. With no worker thread the
        // request stays due, because nothing would run the job before finish() does.
        if (due && !options.waitForLoads && p.job && options.worker && !worker_.done(p.job)) due = false;
        if (due) {
            // Moved out of pending before anything completes, since a callback may call request(),
            // and growing the vector would invalidate references into it.
            ready.push_back(std::move(p));
            pending.erase(pending.begin() + long(i));
        } else {
            ++i;
        }
    }
    for (auto& p : ready) {
        std::shared_ptr<const void> result = p.result;
        std::string error = p.error;
        if (!result && error.empty() && p.prepared) {
            // Waits for the job, or runs it here if it is still queued; after that prepared can be
            // read without a lock.
            if (p.job) worker_.finish(p.job);
            try {
                result = finalize(p.request->key, p.type, *p.prepared);
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        // complete() takes a null result for a failure, so it needs a message even when nothing
        // was thrown.
        if (!result && error.empty()) error = "nothing was loaded";
        complete(p.request, std::move(result), std::move(error), true);
    }
}

// Can be called repeatedly; the first call gives back the hold and drops the callbacks.
void CatalogueCore::release(LoadRequest& r) {
    if (r.released) return;
    r.released = true;
    r.callbacks.clear();
    if (r.holding) {
        r.holding = false;
        auto c = cache.find(r.key);
        // With two holding requests for a key, the first release leaves one holder and the second
        // drops the strong reference. The asset then lives on only while someone else has a
        // pointer to it.
        if (c != cache.end() && --c->second.holders <= 0) {
            c->second.holders = 0;
            c->second.held.reset();
        }
    }
    r.result.reset();
}

void CatalogueCore::addCallback(const std::shared_ptr<LoadRequest>& r, std::function<void()> f) {
    if (r->released) return;
    // After the request has ended, the callback goes to late_ and runs from completions(), so it
    // is not called from inside this method.
    if (r->status == LoadStatus::InProgress) r->callbacks.push_back(std::move(f));
    else late_.push_back({r, std::move(f)});
}

}  // namespace engine
