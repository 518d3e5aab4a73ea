// Her picture album (command 32862, also "!ALBAM" of her talk): she comments,
// a page of thumbnails is shown (the viewer, balloon 318), and a picked
// picture is shown full size with its tune (a section of TEXT_ALBAM played
// by a scene player on panel 313); then she asks for the next one.
#pragma once

namespace pemi {

class CLife;
class BalloonHost;

class CAlbum {
public:
    CAlbum(CLife &life, BalloonHost &host);

    // One visit: 2 when it could not open (friendship, no table, nothing to
    // see), else the last viewer's answer.
    int ShowAlbum();

private:
    CLife &life_;
    BalloonHost &host_;
};

}  // namespace pemi
