// A module for the loader's test, built several ways by the build: its name FAKE_NAME, another version than this
// one's (FAKE_VERSION), a table FAKE_EXTRA_SIZE bytes larger than the one asked for.
#include "nimbrel-data/modules/module.h"
#include "values/version.h"

#ifndef FAKE_VERSION
#define FAKE_VERSION nimbrel::values::kVersionText
#endif
#ifndef FAKE_EXTRA_SIZE
#define FAKE_EXTRA_SIZE 0
#endif

namespace {

int Answer() { return 42; }

struct FakeCode {
    int (*answer)();
};
constexpr FakeCode kCode{&Answer};

}  // namespace

extern "C" [[gnu::visibility("default")]] const nimbrel::companion::modules::ModuleEntry* nimbrel_data_module_entry() {
    static const nimbrel::companion::modules::ModuleEntry entry{FAKE_VERSION, FAKE_NAME,
                                                                sizeof(FakeCode) + FAKE_EXTRA_SIZE, &kCode};
    return &entry;
}
