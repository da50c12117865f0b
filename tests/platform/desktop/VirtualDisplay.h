#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/platform/desktop/DesktopTestKit.h"

namespace desktoptest {

// Starts Xvfb on a free display (and, if asked, a window manager on it, openbox, which
// frames windows, keeps a work area and does full screen as a desktop's does) and stops
// them again. display() is empty when Xvfb is missing or would not start; managed() is
// false when the window manager was asked for and is missing.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(bool withWindowManager = false, const char* screen = "1280x1024x24") {
        int fds[2];
        if (pipe(fds) != 0) return;
        xvfb_ = fork();
        if (xvfb_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number once it accepts clients.
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        char c;
        while (xvfb_ > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
        if (withWindowManager && !display_.empty()) startWindowManager();
    }
    ~VirtualDisplay() {
        for (pid_t pid : {wm_, xvfb_}) {
            if (pid <= 0) continue;
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& display() const { return display_; }
    bool managed() const { return wm_ > 0; }

    // Why managed() is false ("" while it is true or none was asked for).
    const std::string& whyUnmanaged() const { return whyUnmanaged_; }

    // The window manager, started now (windows already there are framed as it starts, as
    // on a machine whose window manager comes up late). Returns once it owns the screen.
    // One that exits as it starts is started once more; its status is kept for the skip.
    void startWindowManager() {
        if (display_.empty() || wm_ > 0) return;
        if (std::system("command -v openbox >/dev/null 2>&1") != 0) {
            whyUnmanaged_ = "openbox is not installed";
            return;
        }
        for (int attempt = 0; attempt < 2 && wm_ <= 0; ++attempt) ownScreen();
        if (wm_ > 0) whyUnmanaged_.clear();
    }

  private:
    void ownScreen() {
        wm_ = fork();
        if (wm_ == 0) {
            ::setenv("DISPLAY", display_.c_str(), 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        // openbox owns the screen once it has set the work area. A loaded machine may take
        // seconds to start it: the bound is only for one that never does.
        for (int i = 0; i < 600; ++i) {
            std::string probe =
                "DISPLAY=" + display_ + " xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='";
            if (std::system(probe.c_str()) == 0) return;
            int status = 0;
            if (waitpid(wm_, &status, WNOHANG) == wm_) {
                wm_ = -1;
                whyUnmanaged_ = "openbox exited as it started (status " +
                                std::to_string(WIFEXITED(status) ? WEXITSTATUS(status)
                                                                 : 128 + WTERMSIG(status)) +
                                ")";
                std::fprintf(stderr, "%s\n", whyUnmanaged_.c_str());
                return;
            }
            usleep(100000);
        }
        whyUnmanaged_ = "openbox did not take the screen within 60 s";
    }

  private:
    pid_t xvfb_ = -1, wm_ = -1;
    std::string display_;
    std::string whyUnmanaged_;
};

}  // namespace desktoptest
