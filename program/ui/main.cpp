#include "pemi/resources.h"
#include "ui/pemu_app.h"

// The program's own resources (text tables, dialog bitmaps, icons), laid
// down by the build from program/resources.
extern "C" const PemiResourceDirectory pemi_program_resources;

int main(int argc, char **argv) {
    pemi::SetProgramResources(&pemi_program_resources);
    pemi::CPemuApp app(argc, argv);
    return app.Run();
}
