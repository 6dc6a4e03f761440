#pragma once
// TypeList: every registered component, record and static record with its
// fields in declaration order, their types and their defaults, read from the
// type registry. `kitten --list-types` prints it; `--markdown` writes the
// page docs/components.md, which tools/test checks is up to date.

#include <string>

namespace engine {

// Plain text, one type a block; or the Markdown page.
std::string typeListText();
std::string typeListMarkdown();

}  // namespace engine
