/*
 * Holds the process-wide size in two file-local ints and checks both new values before storing
 * either, so a refused SetSize leaves the old size whole.
 */
#include "engine/render/Screen.h"

#include <string>

#include "engine/core/Errors.h"

namespace engine {

namespace {
int width = Screen::kDefaultWidth;
int height = Screen::kDefaultHeight;
}  // namespace

int Screen::Width() {
    return width;
}
int Screen::Height() {
    return height;
}

void Screen::SetSize(int w, int h) {
    if (w < 1 || h < 1) {
        throw ArgumentError("a screen of " + std::to_string(w) + " x " + std::to_string(h) +
                            " pixels cannot exist");
    }
    width = w;
    height = h;
}

}  // namespace engine
