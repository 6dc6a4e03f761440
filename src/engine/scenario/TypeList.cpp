#include "engine/scenario/TypeList.h"

#include "engine/core/Reflect.h"
#include "engine/scenario/FieldDump.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

namespace {

struct FieldRow {
    std::string name, type, value;  // value: the default as JSON, or "" when none can be made
    const TypeInfo* from = nullptr;  // the type that declares it
};

struct TypeRows {
    const TypeInfo* type = nullptr;
    std::vector<FieldRow> fields;
};

const char* kindName(TypeInfo::Kind k) {
    switch (k) {
    case TypeInfo::Kind::Component: return "component";
    case TypeInfo::Kind::Record: return "record";
    case TypeInfo::Kind::Static: return "static record";
    }
    return "type";
}

const TypeInfo* declarer(const TypeInfo& type, const FieldInfo* field) {
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (&f == field) return t;
    return &type;
}

TypeRows rowsOf(const TypeInfo& type) {
    TypeRows out{&type, {}};
    // A default-made value to read the defaults from: a fresh component or
    // record; a static record's values before the game has run.
    std::unique_ptr<Component> component;
    std::shared_ptr<void> record;
    void* self = nullptr;
    bool haveDefaults = type.kind == TypeInfo::Kind::Static;
    if (type.kind == TypeInfo::Kind::Component && type.create) {
        component = type.create();
        self = static_cast<void*>(component.get());
        haveDefaults = true;
    } else if (type.kind == TypeInfo::Kind::Record && type.makeRecord) {
        record = type.makeRecord();
        self = record.get();
        haveDefaults = true;
    }
    for (const FieldInfo* f : type.allFields()) {
        FieldRow row{f->name, f->type->name(), "", declarer(type, f)};
        if (haveDefaults) row.value = dumpField(*f->type, f->address(self)).dump(-1, ' ', false, Json::error_handler_t::replace);
        out.fields.push_back(std::move(row));
    }
    return out;
}

// Components first, then records, then static records; by name within each,
// so the list does not depend on the order in which modules register.
std::vector<TypeRows> allRows() {
    std::vector<const TypeInfo*> types = TypeRegistry::instance().all();
    std::stable_sort(types.begin(), types.end(), [](const TypeInfo* a, const TypeInfo* b) {
        return a->kind != b->kind ? int(a->kind) < int(b->kind) : a->name < b->name;
    });
    std::vector<TypeRows> out;
    for (const TypeInfo* t : types) out.push_back(rowsOf(*t));
    return out;
}

std::string cell(std::string text) {
    std::string out;
    for (char ch : text) {
        if (ch == '|') out += "\\|";
        else if (ch == '\n') out += ' ';
        else out += ch;
    }
    return out;
}

}  // namespace

std::string typeListText() {
    std::string out;
    for (const TypeRows& t : allRows()) {
        out += fmt::format("{} ({}{})\n", t.type->name, kindName(t.type->kind),
                           t.type->base ? ", based on " + t.type->base->name : "");
        for (const FieldRow& f : t.fields)
            out += fmt::format("  {}: {}{}\n", f.name, f.type, f.value.empty() ? "" : " = " + f.value);
    }
    return out;
}

std::string typeListMarkdown() {
    std::string out =
        "# Components, records and static records\n\n"
        "Every type the game registers, with its fields in declaration order (the\n"
        "order scene files, copies and the scenario runner's `dump` use), their types\n"
        "and their defaults (the value a field keeps when a scene file leaves it out).\n"
        "Written by `kitten --list-types --markdown` (`tools/make-components-doc`);\n"
        "`tools/test` fails when it no longer matches the game, so do not edit it by hand.\n";
    const char* headings[] = {"Components", "Records", "Static records"};
    int section = -1;
    for (const TypeRows& t : allRows()) {
        if (int(t.type->kind) != section) {
            section = int(t.type->kind);
            out += fmt::format("\n## {}\n", headings[section]);
        }
        out += fmt::format("\n### {}\n\n", t.type->name);
        if (t.type->base) out += fmt::format("Based on {}, whose fields come first.\n\n", t.type->base->name);
        if (t.fields.empty()) {
            out += "No fields.\n";
            continue;
        }
        out += "| field | type | default |\n|---|---|---|\n";
        for (const FieldRow& f : t.fields)
            out += fmt::format("| `{}` | {} | {} |\n", cell(f.name), cell(f.type),
                               f.value.empty() ? "(none: not made on its own)" : "`" + cell(f.value) + "`");
    }
    return out;
}

}  // namespace engine
