/*
 * Reads the LoadRequest shared by copies of a handle and passes release and callbacks to its
 * CatalogueCore, held weakly so that a handle may outlive it.
 */
#include "engine/data/AssetHandle.h"

#include "engine/data/CatalogueCore.h"

namespace engine {

const char* loadStatusName(LoadStatus status) {
    switch (status) {
    case LoadStatus::None: return "none";
    case LoadStatus::InProgress: return "in progress";
    case LoadStatus::Succeeded: return "succeeded";
    case LoadStatus::Failed: return "failed";
    }
    return "none";
}

namespace {
// The accessors return references, so a handle without a request needs a string that outlives the
// call.
const std::string& none() {
    static const std::string empty;
    return empty;
}
}  // namespace

const std::string& AssetHandleBase::error() const { return request_ ? request_->error : none(); }
const std::string& AssetHandleBase::debugName() const { return request_ ? request_->debugName : none(); }
const std::string& AssetHandleBase::key() const { return request_ ? request_->key : none(); }

void AssetHandleBase::release() {
    if (!request_ || request_->released) return;
    if (auto core = request_->owner.lock()) core->release(*request_);
    else {
        // With the core gone the request is emptied here; the flag is shared, so every copy of the
        // handle turns invalid.
        request_->released = true;
        request_->callbacks.clear();
        request_->result.reset();
    }
}

void AssetHandleBase::addCallback(std::function<void()> f) const {
    if (!request_ || request_->released) return;
    if (auto core = request_->owner.lock()) core->addCallback(request_, std::move(f));
}

}  // namespace engine
