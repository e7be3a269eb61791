/*
 * Holds the foam generator window in a file-local FormSlot. Its constructor passes the foam
 * caption, the horizontal-size labels, the foam tag and a final false.
 */
#include "cutgen/foamgenerator.h"
#include "cutgen/generatecutfile.h"

namespace { FormSlot<FoamGenerator> slot; }

FoamGenerator* foamGenerator() { return slot.get(); }
bool foamGeneratorLoaded() { return slot.isLoaded(); }

FoamGenerator::FoamGenerator()
    : GeneratorWindow({"Form1", "Foam Cutter - Cut File Generator", "Calculated Left Tower Horizontal Size",
                     "Calculated Right Tower Horizontal Size", kFoamGeneratorTag, false}) {}
