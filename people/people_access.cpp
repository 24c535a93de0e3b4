/*
 * Opens the people store lazily and remembers when it must stay off. A failure that marks the file
 * unusable is cached and never retried. Any other failure is returned with nothing cached, so the
 * next use() opens the file again.
 */
#include "people/people_access.h"

#include <variant>

namespace kelmora::people {

PeopleAccess::PeopleAccess(std::filesystem::path file, StoreOptions options)
    : file_(std::move(file)), options_(std::move(options)) {}

PeopleAccess::~PeopleAccess() = default;

PeopleAccess::Use PeopleAccess::use() {
    if (store_) return {store_.get(), std::nullopt};
    // An unusable file is reported only once; later calls get neither a store nor a message.
    if (unusable_) return {};
    auto opened = PeopleStore::open(file_, options_);
    if (auto* error = std::get_if<StoreError>(&opened)) {
        switch (error->kind) {
            case StoreError::Kind::NotADatabase:
            case StoreError::Kind::Damaged:
            case StoreError::Kind::NewerSchema:
                unusable_ = *error;
                return {nullptr, error->message + "这次运行不使用档案。"};
            default:
                return {nullptr, error->message};
        }
    }
    store_ = std::move(std::get<std::unique_ptr<PeopleStore>>(opened));
    return {store_.get(), std::nullopt};
}

}  // namespace kelmora::people
