// A button's way to start a level by its number: `Load(n)` goes through the loading screen.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/MethodArgument.h"

class LoadScene : public eng::Behaviour, public eng::MethodArgumentReceiver {
    ROLLIVAN_COMPONENT(LoadScene)
public:
    static void Reflect(eng::FieldTable<LoadScene>&) {}
    bool InvokeMethodWithArgument(const std::string& name, const eng::MethodArgument& arg) override;

    void Load(int n);
};
