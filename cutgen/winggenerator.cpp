/*
 * Defines the wing variant of the generator window, with washout rows and the wing routine tag,
 * served through a file-local FormSlot.
 */
#include "cutgen/winggenerator.h"
#include "cutgen/generatecutfile.h"

namespace { FormSlot<WingGenerator> slot; }

WingGenerator* wingGenerator() { return slot.get(); }
bool wingGeneratorLoaded() { return slot.isLoaded(); }

WingGenerator::WingGenerator()
    : GeneratorWindow({"Form14", "Wing Cutter - Cut File Generator", "Calculated Left Tower Cord",
                     "Calculated Right Tower Cord", kWingGeneratorTag, true}) {}
