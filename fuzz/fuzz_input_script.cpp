// Feeds arbitrary bytes to the input-script reader; a script that reads is played into the
// menu scene for a few seconds of frames (taps reach the buttons, keys the menu).
#include "FuzzWorld.h"

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzworld::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::InputScript script;
    try {
        script = eng::InputScript::Parse(text, "fuzz.txt");
    } catch (const eng::DataError& e) {
        if (std::string(e.what()).find("fuzz.txt") == std::string::npos) std::abort();
        return 0;
    }
    eng::InputSystem::Get().PlayScript(std::move(script));
    fuzzworld::LoadAndRun((fuzzworld::Root() / "scenes" / "menu.json").string(), "menu.json", 90);
    eng::InputSystem::Get().PlayScript(eng::InputScript::Parse("", "none"));
    return 0;
}
