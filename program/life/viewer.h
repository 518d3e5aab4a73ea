// A window waiting for a click in the room (a scene showing a picture).
// Request 980 names it by its watch id; the next click in the room releases
// it.  A waiter destroyed first simply leaves the watch: the controller only
// ever holds its id.
#pragma once

namespace pemi {

class RoomClickWaiter {
public:
    RoomClickWaiter();
    virtual ~RoomClickWaiter();
    RoomClickWaiter(const RoomClickWaiter &) = delete;
    RoomClickWaiter &operator=(const RoomClickWaiter &) = delete;

    int WatchId() const { return id_; }
    virtual void RoomClicked() = 0;
    // The waiter with that id, null when it is gone (or 0).
    static RoomClickWaiter *Find(int id);

private:
    int id_;
};

}  // namespace pemi
