#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lf {

class House;
class Text;

// Shows what a house pays on a label above it.
class HouseView : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void Start() override;

private:
    Ref<Text> _text;
    Ref<House> _house;
};

}  // namespace lf
