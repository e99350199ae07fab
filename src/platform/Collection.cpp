/*
 * Holds items made by factory_, gives each a link back to its collection and throws on a bad
 * index.
 */
#include "Collection.h"

#include <string>

#include "RtlErrors.h"

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[index].get();
}

TCollectionItem* TCollection::Add() {
    items_.push_back(factory_());
    items_.back()->collection_ = this;
    return items_.back().get();
}

void TCollection::Delete(int index) {
    // Called only for its range check, which throws before erase can get a bad iterator.
    Items(index);
    items_.erase(items_.begin() + index);
}
