// The tables the build makes from i18n/*.ts (scripts/message_tables.py):
// for each message id, the source text the translation was made from and
// the translation. The renderer and the catalogue test read them.
#pragma once

#include <span>

#include "common/message.h"

namespace common::internal {

struct CatalogueEntry {
  const char* id;
  const char* source;
  const char* translation;
};

std::span<const CatalogueEntry> CatalogueTable(Language language);

}  // namespace common::internal
