// One step of turning the view by dragging, as the sky view does it at each
// mouse move with the button held: the provisional view composed into the
// picture, then the window's paint (a copy of the picture) offscreen.
// Window sizes are logical pixels; run with QT_SCALE_FACTOR=2 for a 2x
// screen (the 1920 x 1080 window then composes 3840 x 2160 pixels).
#include "main/MessageBoxes.h"
#include "main/TStarWin.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace nocturva;

namespace {

// A working directory with the shipped data files, entered for the run.
class WorkDir {
public:
    WorkDir()
    {
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("nocturva-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        for (const auto &entry : fs::directory_iterator(NOCTURVA_TEST_DATA_DIR))
            fs::copy_file(entry.path(), dir_ / entry.path().filename());
        fs::current_path(dir_);
    }
    ~WorkDir()
    {
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    fs::path previous_, dir_;
};

void send(QWidget &w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

void dragStep(benchmark::State &state)
{
    WorkDir dir;
    MessageBoxes::setAutomaticAnswer([](const ShownBox &) { return QMessageBox::Ok; });
    {
        TStarWin view;
        const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        view.resize(size);
        int code = 0;
        if (!view.setUp(&code)) {
            state.SkipWithError("the catalogue files are missing");
            return;
        }
        view.model().settings.time = {"2026", "1", "15", "21", "0"};  // a winter night over Saga
        view.show();
        view.redraw();

        // On a scaled screen (QT_SCALE_FACTOR=2) the picture and the
        // window's paint are at device pixels.
        const qreal ratio = view.devicePixelRatioF();
        state.counters["ratio"] = ratio;
        QImage screen(size * ratio, QImage::Format_RGB32);
        screen.setDevicePixelRatio(ratio);
        const QPoint centre(size.width() / 2, size.height() / 2);
        send(view, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        int step = 0;
        for (auto _ : state) {
            const QPoint at = centre + QPoint((step++ % 2) ? 40 : -40, 20);
            send(view, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            view.render(&screen);
            benchmark::DoNotOptimize(screen.constBits());
        }
        send(view, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    }
    MessageBoxes::setAutomaticAnswer(nullptr);
}

}  // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // NOCTURVA_BENCH_ITERATIONS fixes the iterations, so that an instruction
    // count (valgrind --tool=callgrind) of two runs with different counts
    // gives the cost of one step without the set-up.
    auto *drag = benchmark::RegisterBenchmark("dragStep", dragStep)
                     ->ArgNames({"width", "height"})
                     ->Args({1920, 1080})
                     ->Args({3840, 2160})
                     ->Unit(benchmark::kMillisecond);
    if (const char *fixed = std::getenv("NOCTURVA_BENCH_ITERATIONS"))
        drag->Iterations(std::atoi(fixed));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
