#pragma once
// AssetHandle<T>: the caller's view of one load through the asset catalogue.
//
//   AssetHandle<SpriteAtlas> h = catalogue.load<SpriteAtlas>("menu_atlas");
//   h.onCompleted([](const AssetHandle<SpriteAtlas>& done) {
//       if (done.status() == LoadStatus::Succeeded) use(*done.result());
//   });
//
// Handles are cheap copies of one shared request. A completion is delivered
// in the completion phase of a later frame, never inside the call that made
// the request; a callback attached to a finished handle runs in the next
// completion phase. release() gives the asset back: once no handle holds it,
// the catalogue lets it go, and it is freed when nothing else holds it.
// A released handle is no longer valid and gets no more callbacks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LoadStatus { None, InProgress, Succeeded, Failed };

const char* loadStatusName(LoadStatus status);

class CatalogueCore;

// The shared state of one request (the catalogue fills it on the main thread).
struct LoadRequest {
    std::string key;                      // catalogue key
    std::string debugName;                // "key (path)", for messages
    int priority = 0;                     // as asked; higher loads first
    LoadStatus status = LoadStatus::None;
    std::shared_ptr<const void> result;   // a T when succeeded
    std::string error;                    // why it failed
    bool released = false;
    bool holding = false;                 // counts as a holder of the key's asset
    std::vector<std::function<void()>> callbacks;  // waiting for completion
    std::weak_ptr<CatalogueCore> owner;
};

class AssetHandleBase {
public:
    AssetHandleBase() = default;
    explicit AssetHandleBase(std::shared_ptr<LoadRequest> request) : request_(std::move(request)) {}

    // Made by the catalogue and not yet released.
    bool isValid() const { return request_ && !request_->released; }
    LoadStatus status() const { return request_ ? request_->status : LoadStatus::None; }
    bool isDone() const { return status() == LoadStatus::Succeeded || status() == LoadStatus::Failed; }
    bool succeeded() const { return status() == LoadStatus::Succeeded; }
    const std::string& error() const;
    const std::string& debugName() const;
    const std::string& key() const;
    int priority() const { return request_ ? request_->priority : 0; }
    void release();

    const std::shared_ptr<LoadRequest>& request() const { return request_; }
    friend bool operator==(const AssetHandleBase& a, const AssetHandleBase& b) { return a.request_ == b.request_; }

protected:
    // Runs f when the request completes, or in the next completion phase when it already has.
    void addCallback(std::function<void()> f) const;

    std::shared_ptr<LoadRequest> request_;
};

template <class T>
class AssetHandle : public AssetHandleBase {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<LoadRequest> request) : AssetHandleBase(std::move(request)) {}

    // The loaded asset; null unless the load succeeded and is not released.
    std::shared_ptr<const T> result() const {
        if (!isValid() || status() != LoadStatus::Succeeded) return nullptr;
        return std::static_pointer_cast<const T>(request_->result);
    }

    void onCompleted(std::function<void(const AssetHandle<T>&)> f) const {
        std::weak_ptr<LoadRequest> weak = request_;
        addCallback([weak, f = std::move(f)] {
            if (auto r = weak.lock()) f(AssetHandle<T>(r));
        });
    }
};

}  // namespace engine
