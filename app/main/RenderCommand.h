// star --render: one picture of the sky, composed exactly as the window
// would, written to a PNG or BMP file. Writes no other file.
#pragma once

#include <optional>
#include <string>

namespace nocturva {

struct RenderRequest {
    std::string file;                 // .png or .bmp
    int width = 1024;
    int height = 768;
    std::optional<std::string> time;  // "YYYY/MM/DD HH:MM" at the site; default the clock now at the site
};

// Runs in the working directory (its catalogue and VORU.INI). Reports to
// standard output and standard error; returns the process exit code.
int renderSky(const RenderRequest &request);

}  // namespace nocturva
