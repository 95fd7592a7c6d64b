// Start-up time of a program that opens a window: from exec to its first top-level window
// mapped on the X server in DISPLAY (an Xvfb of its own, say), and the program's peak resident
// memory by then. Each program is started, timed and ended in turn, so that both see the same
// machine; the median of the runs is reported. Every start gets empty per-user folders of its own
// (settings, data, runtime; the caches stay the account's, fonts included), so that what earlier
// runs or other users of the account left there (a recovery copy that brings up its dialog, a
// remembered maximised window) does not change what is measured: the first start of a new user.
//   start_bench RUNS PROGRAM [PROGRAM...]
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

struct Start {
  double milliseconds = 0;
  double peakMegabytes = 0;
};

// Makes the per-user folders under home anew, empty, and points the XDG variables of the started
// programs at them; false when they cannot be made.
bool freshUserFolders(const std::filesystem::path& home) {
  std::error_code error;
  for (const auto& [variable, folder] :
       {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
        std::pair{"XDG_RUNTIME_DIR", "runtime"}}) {
    const std::filesystem::path path = home / folder;
    std::filesystem::remove_all(path, error);
    if (error || !std::filesystem::create_directory(path, error)) return false;
    // The runtime folder must be the user's alone, or Qt warns and picks another.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
    if (error || setenv(variable, path.c_str(), 1) != 0) return false;
  }
  return true;
}

// Starts program and waits for a window of the root to be mapped; false when the program ended
// or nothing was mapped within 30 s.
bool timeStart(Display* display, const char* program, Start& start) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, True);  // drops what earlier runs left
  const auto begun = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  bool mapped = false;
  const int connection = ConnectionNumber(display);
  while (!mapped && std::chrono::steady_clock::now() - begun < std::chrono::seconds(30)) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) {
        mapped = true;
        break;
      }
    }
    if (mapped) break;
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(connection, &ready);
    timeval wait{0, 10'000};
    select(connection + 1, &ready, nullptr, nullptr, &wait);
    if (waitpid(child, nullptr, WNOHANG) == child) return false;
  }
  const auto shown = std::chrono::steady_clock::now();
  kill(child, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  start.milliseconds = std::chrono::duration<double, std::milli>(shown - begun).count();
  start.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return mapped;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: start_bench RUNS PROGRAM [PROGRAM...]\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "start_bench: no X server in DISPLAY\n");
    return 1;
  }
  char folderTemplate[] = "/tmp/start_bench.XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) {
    std::fprintf(stderr, "start_bench: no folder for the per-user files in /tmp\n");
    return 1;
  }
  const std::filesystem::path home = folderTemplate;
  std::vector<std::vector<Start>> starts(static_cast<std::size_t>(argc - 2));
  // Taken in turn, run by run, so that a busier moment of the machine falls on all of them.
  for (int run = 0; run < runs; ++run) {
    for (int p = 2; p < argc; ++p) {
      Start start;
      if (!freshUserFolders(home)) {
        std::fprintf(stderr, "start_bench: the per-user folders in %s cannot be made\n",
                     home.c_str());
        return 1;
      }
      if (!timeStart(display, argv[p], start)) {
        std::fprintf(stderr, "start_bench: %s showed no window\n", argv[p]);
        std::error_code error;
        std::filesystem::remove_all(home, error);
        return 1;
      }
      starts[static_cast<std::size_t>(p - 2)].push_back(start);
    }
  }
  for (int p = 2; p < argc; ++p) {
    std::vector<double> times;
    std::vector<double> memory;
    for (const Start& start : starts[static_cast<std::size_t>(p - 2)]) {
      times.push_back(start.milliseconds);
      memory.push_back(start.peakMegabytes);
    }
    std::printf("%-60s exec to mapped %7.1f ms (median of %d), peak RSS %5.1f MB\n", argv[p],
                median(times), runs, median(memory));
  }
  XCloseDisplay(display);
  std::error_code error;
  std::filesystem::remove_all(home, error);
  return 0;
}
