// Programs shown on a virtual display of their own (Xvfb, the programs on Qt's xcb platform) and
// the captions the window system holds for their windows (_NET_WM_NAME, read with xprop): what a
// title bar would read, whatever the toolkit adds to a window's title on its way there.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

class VirtualDisplay {
 public:
  // Starts Xvfb on a display number that it chooses itself, so that tests running side by side
  // never share a display. Name() is empty when it could not start.
  VirtualDisplay();
  // Ends every program started on the display, then the display.
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N".
  const std::string& Name() const { return name_; }

  // Starts the program with its arguments on the display, on the xcb platform, its output going
  // to log; the environment gets the given variables besides. False when it could not start.
  bool Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
             const std::string& log);

  // The captions of the display's top-level windows that are shown now.
  std::vector<std::string> Captions() const;

  // Reads the captions again and again until one of them is `caption`; false when `limit` passes
  // first. The limit only keeps a broken program from hanging the test.
  bool WaitForCaption(const std::string& caption,
                      std::chrono::seconds limit = std::chrono::seconds(120)) const;

 private:
  std::string name_;
  pid_t server_ = -1;
  std::vector<pid_t> programs_;
};

// A copy of the programs' folder for a program that writes beside itself (its settings, its
// work folders): the folders made anew, each file a hard link, or a copy where no link can be
// made. Gives the copy's path, folder/"programs".
std::string LinkedProgramsFolder(const std::string& programs, const std::string& folder);
