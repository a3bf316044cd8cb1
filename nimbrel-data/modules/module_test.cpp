// The loader of nimbrel-data's modules: a sound module's table, and the one-line refusal of a module that is
// missing, not a shared object, of another version or not the one asked for.
#include "nimbrel-data/modules/module.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "console/testing/temp_dir.h"
#include "values/version.h"

namespace nimbrel::companion::modules {
namespace {

struct FakeCode {
    int (*answer)();
};

// The fake modules' folder, set by the build.
const std::string kFolder = FAKE_MODULE_FOLDER;

TEST(Module, GivesTheTableOfASoundModule) {
    const auto* code = static_cast<const FakeCode*>(ModuleCode(kFolder, "sound", sizeof(FakeCode)));
    EXPECT_EQ(code->answer(), 42);
    // Loaded once: the same table again.
    EXPECT_EQ(ModuleCode(kFolder, "sound", sizeof(FakeCode)), code);
}

TEST(Module, RefusesInOneLineWhatIsNotTheModuleAskedFor) {
    const console::testing::TempDir temp;
    const std::string dir = temp.Path().string();
    std::ofstream(dir + "/text.so") << "not a shared object\n";
    struct Case {
        std::string folder;
        const char* name;
        std::string says;  // a part of the message
    };
    const Case cases[] = {
        {kFolder, "absent", "the module 'absent' cannot be loaded: " + kFolder + "/absent.so"},
        {dir, "text", "the module 'text' cannot be loaded: " + dir + "/text.so"},
        {kFolder, "old", kFolder + "/old.so is of nimbrel-data 0.0, not " + std::string(values::kVersionText)},
        {kFolder, "other", kFolder + "/other.so is not the module 'other' of this nimbrel-data"},
        {kFolder, "misnamed", kFolder + "/misnamed.so is not the module 'misnamed' of this nimbrel-data"},
        {"", "sound", "the module 'sound' cannot be found"},
        {"relative", "sound", "relative/sound.so: not an absolute path"},
    };
    for (const Case& c : cases) {
        try {
            ModuleCode(c.folder, c.name, sizeof(FakeCode));
            ADD_FAILURE() << c.name << " was loaded";
        } catch (const ModuleMissing& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace nimbrel::companion::modules
