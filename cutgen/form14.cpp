/*
 * Holds Form14 in a file-local FormSlot and builds it with the wing caption, chord labels, wing
 * tag and a final true.
 */
#include "cutgen/form14.h"
#include "cutgen/generatecutfile.h"

namespace { FormSlot<Form14> slot; }

Form14* form14() { return slot.get(); }
bool form14Loaded() { return slot.isLoaded(); }

Form14::Form14()
    : GeneratorForm({"Form14", "Wing Cutter - Cut File Generator", "Calculated Left Tower Cord",
                     "Calculated Right Tower Cord", kWingGeneratorTag, true}) {}
