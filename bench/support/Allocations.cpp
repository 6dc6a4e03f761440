#include "support/Allocations.h"
#include "engine/data/FieldJson.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<long> allocations{0};
std::atomic<long> cCalls{0};

constexpr int kDepth = 24;
constexpr size_t kTracedAllocations = 20000;
struct Stack {
    void* frames[kDepth];
    int depth;
};
// Static so that recording a stack never allocates.
Stack traced[kTracedAllocations];
std::atomic<size_t> tracedCount{0};
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;

void record() {
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    inTrace = true;  // backtrace may allocate the first time it unwinds
    const size_t i = tracedCount.fetch_add(1, std::memory_order_relaxed);
    if (i < kTracedAllocations) traced[i].depth = backtrace(traced[i].frames, kDepth);
    inTrace = false;
}

void countC() {
    cCalls.fetch_add(1, std::memory_order_relaxed);
    record();
}

std::string demangled(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : name;
    std::free(d);
    return s;
}

std::string symbolOf(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_sname) {
        const char* object = info.dli_fname ? std::strrchr(info.dli_fname, '/') : nullptr;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%p", address);
        return std::string(buf) + " in " + (object ? object + 1 : "?");
    }
    return demangled(info.dli_sname);
}

// Frames of the allocator itself and of the standard library's containers
// say nothing about who allocated.
bool uninteresting(const std::string& s) {
    static const char* skipped[] = {"record", "countC", "operator new", "malloc", "calloc", "realloc", "std::",
                                    "__gnu_cxx::", "fmt::v9::detail", "__libc", "nlohmann::", "0x",
                                    "engine::bulletMemory::"};
    for (const char* k : skipped)
        if (s.rfind(k, 0) == 0) return true;
    return s.find("Allocations.cpp") != std::string::npos;
}

}  // namespace

long heapAllocations() { return allocations.load(std::memory_order_relaxed); }
long mallocCalls() { return cCalls.load(std::memory_order_relaxed); }

void traceAllocations(bool on) { tracing.store(on, std::memory_order_relaxed); }
void clearAllocationTrace() { tracedCount.store(0, std::memory_order_relaxed); }

void printAllocationSources(std::ostream& out, size_t top) {
    const bool was = tracing.exchange(false);
    const size_t n = std::min(tracedCount.load(), kTracedAllocations);
    // Key: the first three frames that name the game or the engine.
    std::map<std::string, long> bySource;
    for (size_t i = 0; i < n; ++i) {
        std::string key;
        int named = 0;
        for (int f = 1; f < traced[i].depth && named < 3; ++f) {
            std::string s = symbolOf(traced[i].frames[f]);
            if (uninteresting(s)) continue;
            key += (named ? "\n        <- " : "") + s;
            ++named;
        }
        ++bySource[key.empty() ? "(standard library only)" : key];
    }
    std::vector<std::pair<long, std::string>> sorted;
    for (auto& [k, v] : bySource) sorted.push_back({v, k});
    std::sort(sorted.rbegin(), sorted.rend());
    if (sorted.empty()) out << "    (no allocations recorded)\n";
    for (size_t i = 0; i < sorted.size() && i < top; ++i)
        out << "    " << sorted[i].first << "x  " << sorted[i].second << "\n";
    if (tracedCount.load() > kTracedAllocations)
        out << "    (" << tracedCount.load() - kTracedAllocations << " more not recorded)\n";
    tracing.store(was);
}

// GCC 12 sees the free() of the replaced delete meet the replaced new once
// both are inlined, and warns of a mismatch; the two are a pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

// The C allocator, counted and handed on to glibc's own. Everything ends in
// the same glibc heap, so memory from any of these may be freed by any free.
extern "C" {
void* malloc(size_t size) {
    countC();
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    countC();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    countC();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
    countC();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    countC();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    countC();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}
