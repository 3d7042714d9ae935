// A virtual host that looks at the page whenever the game shows it, so a test
// can see what the game held on the screen for a while (a mark at a base, a
// ball's last dot, a caption on the message line) even after it is erased.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/hosts/virtual_host.h"
#include "platform/screen.h"

namespace korvex::test {

class WatchingHost : public VirtualHost {
 public:
  void Watch(int x, int y) { seen_[{x, y}]; }
  bool Saw(int x, int y, int colour) const {
    const auto it = seen_.find({x, y});
    return it != seen_.end() && it->second.count(colour) > 0;
  }
  // The 26 characters of the message line, as shown at any frame.
  bool ShowedMessage(const std::string& text) const { return messages_.count(text) > 0; }
  // Told of every page presented.
  std::function<void(const Screen&)> onPresent;

  void Present(const Screen& screen) override {
    VirtualHost::Present(screen);
    for (auto& [point, colours] : seen_) colours.insert(screen.PixelAt(point.first, point.second));
    std::string message;
    for (int col = 19; col < 19 + 26; ++col) message += screen.CharAt(6, col);
    messages_.insert(message);
    if (onPresent) onPresent(screen);
  }

 private:
  std::map<std::pair<int, int>, std::set<int>> seen_;
  std::set<std::string> messages_;
};

}  // namespace korvex::test
