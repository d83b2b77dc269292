#pragma once
// Lets tests see every window of the game: the message window shows the
// watch itself, with its lines filled, as it starts to wait for the player
// (Message, Select, InputNumber: waiting true) and as it is drawn without
// waiting (Render: waiting false). A window that waits in a loop of its own
// (the key-assignment page) shows itself through the same entry. Nothing
// watches in play.

#include <functional>

class CMessageWindow;

// Empty to remove.
using WindowWatch = std::function<void(const CMessageWindow& window, bool waiting)>;
void SetWindowWatch(WindowWatch watch);
void WatchWindow(const CMessageWindow& window, bool waiting);
