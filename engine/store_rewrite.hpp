#pragma once
// Replacing everything a store's file holds in one transaction.

#include <map>
#include <string>

#include "engine/store.hpp"

namespace engine {

// Makes the kv table of the store file `storeFile` hold exactly `values`, in one transaction: a
// failure at any instant leaves the file as it was. The file must be a store already (Store::open
// makes one). Keys and values are bound, never spliced into the statements. False, with the
// reason in `why`, when it could not be done.
bool rewriteStoreFile(const std::string& storeFile, const std::map<std::string, Store::Value>& values,
                      std::string& why);

}  // namespace engine
