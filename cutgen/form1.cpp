/*
 * Holds Form1 in a file-local FormSlot and builds it as a GeneratorForm with the same settings
 * FoamGenerator passes.
 */
#include "cutgen/form1.h"
#include "cutgen/generatecutfile.h"

namespace { FormSlot<Form1> slot; }

Form1* form1() { return slot.get(); }
bool form1Loaded() { return slot.isLoaded(); }

Form1::Form1()
    : GeneratorForm({"Form1", "Foam Cutter - Cut File Generator", "Calculated Left Tower Horizontal Size",
                     "Calculated Right Tower Horizontal Size", kFoamGeneratorTag, false}) {}
