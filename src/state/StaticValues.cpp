/*
 * Writes the saved part of the game's state to a key-value store and reads it back, mending values
 * on the way in. Both directions walk the reflected field list and pick a conversion by the
 * field's type; lists travel as text through ListToString and StringToList. On loading, numbers
 * and list entries are clamped to their field's range and text is made valid UTF-8, with a warning
 * if a log is bound. bindStore has to come first: without a store, saving and loading only log an
 * error.
 */
#include "state/StaticValues.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/data/PersistentStore.h"
#include "state/PlayOptions.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace {

// What a load reads for a list key the store does not have.
constexpr const char* kMissingList = "0; 0; 0; 0; 0; 0; 0; 0";

// The result points into the caller's text and is valid only as long as that is. The casts matter
// because isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace((unsigned char)s.front())) s.remove_prefix(1);
    while (!s.empty() && std::isspace((unsigned char)s.back())) s.remove_suffix(1);
    return s;
}

// A damaged store may hold any bytes: messages quote only the start of a value.
std::string quoteStart(std::string_view text) {
    constexpr size_t kShown = 40;
    return std::string(text.substr(0, kShown)) + (text.size() > kShown ? "..." : "");
}

// Clamps value into the field's range; says whether it had to.
template <class T>
bool clampInto(T& value, const engine::FieldInfo& f) {
    if (!f.range) return false;
    // Compared as double, which holds every 32-bit int exactly, so a bound of INT32_MAX works for
    // int fields too.
    const auto [lo, hi] = *f.range;
    if (double(value) < lo) value = T(lo);
    else if (double(value) > hi) value = T(hi);
    else return false;
    return true;
}

enum class Kind { Int, Float, Text, OptionalText, List };

// Types are told apart by the address of their description. A kSaved field of another type, such
// as bool, throws at the first save or load that reaches it.
Kind kindOf(const engine::FieldInfo& f) {
    if (f.type == &engine::fieldType<int>()) return Kind::Int;
    if (f.type == &engine::fieldType<float>()) return Kind::Float;
    if (f.type == &engine::fieldType<std::string>()) return Kind::Text;
    if (f.type == &engine::fieldType<std::optional<std::string>>()) return Kind::OptionalText;
    if (f.type == &engine::fieldType<std::vector<int>>()) return Kind::List;
    throw std::logic_error("StaticValues: saved field \"" + f.name + "\" is of a type the store cannot hold");
}

// Text from the store as the game can show and write it: each byte that
// is not part of a valid UTF-8 sequence becomes U+FFFD. Says whether any was.
bool mendUtf8(std::string& text) {
    std::string out;
    bool mended = false;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        // The lead byte gives the length: 0xE2 starts three bytes, while a stray continuation byte
        // such as 0x80 gets 0 and is replaced.
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) ok = (p[i + k] & 0xC0) == 0x80;
        if (ok && len > 1) {
            // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
            uint32_t cp = c & (0xFF >> (len + 1));
            for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
            // The least code point that needs each length. The bytes C0 80 decode to 0, below the
            // 0x80 required of two bytes, so they are refused.
            static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= kLeast[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        }
        if (ok) {
            out.append(text, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            mended = true;
            // Only one byte is passed over, so good text after a broken lead byte survives: E2 41
            // becomes U+FFFD followed by "A".
            ++i;
        }
    }
    if (mended) text = std::move(out);
    return mended;
}

}  // namespace

void StaticValues::bindStore(engine::PersistentStore* store, engine::Log* log) {
    // Neither pointer is owned or deleted here, so both objects must outlive the last save or
    // load.
    store_ = store;
    log_ = log;
}

std::string StaticValues::ListToString(const std::vector<int>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ';';
        out += std::to_string(list[i]);
    }
    return out;
}

std::vector<int> StaticValues::StringToList(const std::string& input, const char* keyName) {
    std::vector<int> out;
    size_t skipped = 0;
    // A view into input, so the first bad piece is copied only if a warning is written.
    std::string_view firstSkipped;
    size_t start = 0;
    // With <= a final piece that is empty still gets its pass; start then becomes size() + 1,
    // which ends the loop.
    while (start <= input.size()) {
        size_t end = input.find(';', start);
        if (end == std::string::npos) end = input.size();
        std::string_view piece(input.data() + start, end - start);
        start = end + 1;
        // Dropped without a warning, whereas a piece made only of blanks is trimmed to nothing
        // below and counts as skipped.
        if (piece.empty()) continue;
        std::string_view digits = trim(piece);
        // One sign only: from_chars would read the "-5" of "+-5".
        if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
        // Parsed as 64 bits and then checked against the 32-bit limits, so 3000000000 is refused.
        // The whole piece must be used up, so "12abc" is refused as well.
        int64_t value = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        const bool ok = !digits.empty() && ec == std::errc() && p == digits.data() + digits.size() &&
                        value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
        if (!ok) {
            if (skipped++ == 0) firstSkipped = piece;
            continue;
        }
        out.push_back(int(value));
    }
    if (skipped && log_) {
        if (skipped == 1)
            log_->warning("Saved list \"{}\" has a piece that is not a 32-bit integer: \"{}\"; skipped",
                          keyName ? keyName : "?", quoteStart(firstSkipped));
        else
            log_->warning("Saved list \"{}\" has {} pieces that are not 32-bit integers (the first: \"{}\"); skipped",
                          keyName ? keyName : "?", skipped, quoteStart(firstSkipped));
    }
    return out;
}

void StaticValues::SaveData() {
    if (!store_) {
        if (log_) log_->error("StaticValues: no store to save to");
        return;
    }
    engine::PersistentStore& s = *store_;
    for (const engine::FieldInfo* f : engine::typeOf<StaticValues>().allFields()) {
        // Fields without kSaved, such as music and sound, are neither written here nor touched by
        // a load.
        if (!f->has(engine::kSaved)) continue;
        void* v = f->address(nullptr);
        switch (kindOf(*f)) {
        case Kind::Int: s.setInt(f->name, *static_cast<int*>(v)); break;
        case Kind::Float: s.setFloat(f->name, *static_cast<float*>(v)); break;
        case Kind::Text: s.setString(f->name, *static_cast<std::string*>(v)); break;
        case Kind::OptionalText: s.setString(f->name, static_cast<std::optional<std::string>*>(v)->value_or("")); break;
        case Kind::List: s.setString(f->name, ListToString(*static_cast<std::vector<int>*>(v))); break;
        }
    }
    s.save();
}

void StaticValues::LoadData() {
    if (!store_) {
        if (log_) log_->error("StaticValues: no store to load from");
        return;
    }
    const engine::PersistentStore& s = *store_;
    auto warn = [&](const engine::FieldInfo& f, const std::string& what) {
        if (log_) log_->warning("Saved value \"{}\" {}", f.name, what);
    };
    auto text = [&](const engine::FieldInfo& f, std::string def) {
        std::string t = s.getString(f.name, std::move(def));
        if (mendUtf8(t)) warn(f, "is not UTF-8 text; its bad bytes read as U+FFFD");
        return t;
    };
    for (const engine::FieldInfo* f : engine::typeOf<StaticValues>().allFields()) {
        if (!f->has(engine::kSaved)) continue;
        void* v = f->address(nullptr);
        switch (kindOf(*f)) {
        case Kind::Int: {
            int& x = *static_cast<int*>(v);
            const int stored = s.getInt(f->name, *static_cast<const int*>(f->initial.get()));
            // Stored first, then clamped in place, so the warning can quote both numbers: a saved
            // Speed of 40 is read as 15. The range is safe to read there, since clampInto returns
            // true only for a field that has one.
            x = stored;
            if (clampInto(x, *f)) warn(*f, fmt::format("{} is outside {} to {}; read as {}", stored, f->range->first, f->range->second, x));
            break;
        }
        case Kind::Float: {
            float& x = *static_cast<float*>(v);
            const float stored = s.getFloat(f->name, *static_cast<const float*>(f->initial.get()));
            x = stored;
            if (clampInto(x, *f)) warn(*f, fmt::format("{} is outside {} to {}; read as {}", stored, f->range->first, f->range->second, x));
            break;
        }
        case Kind::Text: *static_cast<std::string*>(v) = text(*f, *static_cast<const std::string*>(f->initial.get())); break;
        // Assigning text makes the optional hold a value, so after a load it is no longer without
        // one, even when the key was missing.
        case Kind::OptionalText: *static_cast<std::optional<std::string>*>(v) = text(*f, ""); break;
        case Kind::List: {
            auto& list = *static_cast<std::vector<int>*>(v);
            list = StringToList(s.getString(f->name, kMissingList), f->name.c_str());
            size_t clamped = 0;
            // The field's range applies to each entry, and every true adds 1: "1;5;0" in hat_buyed
            // becomes 1, 1, 0 with one clamped.
            for (int& e : list) clamped += clampInto(e, *f);
            if (clamped)
                warn(*f, fmt::format("has {} entr{} outside {} to {}; clamped", clamped, clamped == 1 ? "y" : "ies",
                                     f->range->first, f->range->second));
            break;
        }
        }
    }
    PlayOptions::load();
    // Set last, so whoever sees it true finds both records filled.
    load = true;
}

// The store and log pointers are not in the field list, so the binding outlasts a reset.
void StaticValues::resetToInitial() { engine::resetFields(engine::typeOf<StaticValues>(), nullptr); }
