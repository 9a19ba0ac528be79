// star --render: one picture of the sky, composed exactly as the window
// would, written to a PNG or BMP file. Writes no other file.
#pragma once

#include "common/MessageSink.h"

#include <memory>
#include <optional>
#include <string>

namespace nocturva {

struct SkyModel;

struct RenderRequest {
    std::string file;                 // .png or .bmp
    int width = 1024;
    int height = 768;
    std::optional<std::string> time;  // "YYYY/MM/DD HH:MM" at the site; default the clock now at the site
};

// Runs in the working directory (its catalogue and VORU.INI). Reports to
// standard output and standard error; returns the process exit code.
int renderSky(const RenderRequest &request);

// What the headless commands share: the catalogue and VORU.INI of the
// working directory (read, never written), at the given time ("YYYY/MM/DD
// HH:MM" at the site; default the clock now at the site), laid out for a
// window of width x height. Null after a failure, which has been reported
// on standard error, with the process exit code in exitCode.
std::unique_ptr<SkyModel> loadHeadlessSky(const std::optional<std::string> &time, int width, int height,
                                          int &exitCode);

// Messages go to standard error, caption first.
class ConsoleSink : public MessageSink {
public:
    void show(const std::string &text, const std::string &caption, MessageIcon icon) override;
};

}  // namespace nocturva
