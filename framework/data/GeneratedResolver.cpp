/*
 * Answers two type queries with pointers to function-local statics, erased to void so that one
 * virtual call can serve formatters of different types.
 */
#include "framework/data/GeneratedResolver.h"

#include "framework/data/DataSaveFormatter.h"
#include "framework/data/messagepack/Int32ListFormatter.h"

std::shared_ptr<const GeneratedResolver> GeneratedResolver::Instance() {
    static const auto instance = std::make_shared<const GeneratedResolver>();
    return instance;
}

const void* GeneratedResolver::FindFormatter(std::type_index type) const {
    static const DataSaveFormatter record;
    static const messagepack::Int32ListFormatter int32List;
    if (type == typeid(DataSave)) {
        // GetFormatter casts the void pointer straight back to Formatter<DataSave>, so the base
        // address must be what goes in.
        return static_cast<const messagepack::Formatter<DataSave>*>(&record);
    }
    if (type == typeid(std::vector<int32_t>)) {
        return static_cast<const messagepack::Formatter<std::vector<int32_t>>*>(&int32List);
    }
    return nullptr;
}
