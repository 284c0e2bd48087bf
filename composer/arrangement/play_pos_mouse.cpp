// Play positions edited with the mouse on the tracks' rows: adding with a click, dragging, the
// play-position menu, the block panel with its delete picture, and what the status bar shows.
#include <QLabel>
#include <QPixmap>

#include "composer/arrangement/design_pictures.h"
#include "composer/arrangement/mouse_relay.h"
#include "composer/arrangement/play_pos_hit.h"
#include "composer/arrangement/position_text.h"
#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/arrangement/tracks_shell.h"
#include "composer/engine/play_pos_edit.h"
#include "composer/engine/track_edit.h"
#include "composer/shell/shell_routines.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

namespace {

// The four items of the play-position menu that need a block.
constexpr const char* kBlockItems[] = {"PlayTimeGrp_Delete_Mnu", "PlayTimeGrp_VolMother_Mnu",
                                       "PlayTimeGrp_SideMother_Mnu", "PlayTimeGrp_Delay_Mnu"};

}  // namespace

// Must run before the rows receive mouse events, because their handlers take the cursor pictures
// from HandMLbl and HandPLbl without a null check.
void TracksFrm::MakeBlockPanel() {
  BlkPropPopPic->resize(20, 20);
  BlkDeleteImg = new QLabel(BlkPropPopPic);
  BlkDeleteImg->setObjectName("BlkDeleteImg");
  BlkDeleteImg->setPixmap(
      QPixmap::fromImage(TracksPicture(picture_folder_, "BlkDelete", QSize(16, 16))));
  BlkDeleteImg->setGeometry(2, 2, 16, 16);
  BlkDeleteImg->setToolTip("Delete");
  new MouseRelay(BlkDeleteImg, [this](const RelayedMouse& mouse) {
    // Deletion waits for the release of the left button; a press alone does nothing.
    if (mouse.Type == QEvent::MouseButtonRelease && mouse.Button == 1) BlkDeleteImg_Click();
  });
  // These two labels stay hidden and only store pictures for cursors: HandMLbl while a block is
  // dragged, HandPLbl while the mouse rests over one.
  HandMLbl = new QLabel(this);
  HandMLbl->setPixmap(QPixmap::fromImage(TracksPicture(picture_folder_, "HandM", QSize(32, 32))));
  HandMLbl->hide();
  HandPLbl = new QLabel(this);
  HandPLbl->setPixmap(QPixmap::fromImage(TracksPicture(picture_folder_, "HandP", QSize(32, 32))));
  HandPLbl->hide();
}

// Index is captured by value, so each relay keeps reporting its own row. On the graph picture,
// whatever is neither press nor move is handled as a release.
void TracksFrm::WatchRowMouse(int32_t Index) {
  new MouseRelay(TrackGraphPic[Index], [this, Index](const RelayedMouse& mouse) {
    if (mouse.Type == QEvent::MouseButtonPress) {
      TrackGraphPic_MouseDown(Index, mouse.Button, mouse.X, mouse.Y);
    } else if (mouse.Type == QEvent::MouseMove) {
      TrackGraphPic_MouseMove(Index, mouse.Button, mouse.X, mouse.Y);
    } else {
      TrackGraphPic_MouseUp(Index, mouse.Button);
    }
  });
  new MouseRelay(TrackTextPic[Index], [this, Index](const RelayedMouse& mouse) {
    if (mouse.Type == QEvent::MouseButtonPress) {
      TrackTextPic_MouseDown(Index, mouse.Button);
    } else if (mouse.Type == QEvent::MouseMove) {
      TrackTextPic_MouseMove(Index);
    }
  });
}

void TracksFrm::ShowBlockInPanel(const PlayPosType& Block) {
  if (MotherWindow* mother = Children().Mother) {
    mother->SetPanelText("PlayPos",
                         PlayPosText(Block.PosTicks, Song.TicksPerCycle, Block.Volume, Block.Side));
  }
}

// The left button adds a block on an empty place or starts a drag on a body; the right button
// opens the menu on either. A press on the icon falls through both branches.
void TracksFrm::TrackGraphPic_MouseDown(int32_t Index, int16_t Button, float X, float Y) {
  if (Index < 1 || Index > Song.TrackCount) return;
  TrackType& track = Song.Tracks[Index];
  // CLng rounds halves to even: X 101 at zoom 2 with FirstTick 600 gives 650.5, which becomes tick
  // 650.
  MouseTick = CLng(X / PixelsPerTick + static_cast<double>(FirstTick));
  const RowHit hit = PlayPos_HitTest(track,
                                     {.FirstTick = FirstTick,
                                      .PixelsPerTick = PixelsPerTick,
                                      .IconWidth = PopIcon.Sprite.width(),
                                      .IconHeight = PopIcon.Sprite.height()},
                                     X, Y, HitMoment::Press);
  if (Button == 1) {
    if (hit.Part == RowHitPart::Empty) {
      PlayPos_AddAtClick(Index, MouseTick);
    } else if (hit.Part == RowHitPart::Body) {
      DragActive = true;
      DragMoved = false;
      ContextTrack = Index;
      // From here on the index returned by PlayPos_DragStart names the block, not hit.Block; the
      // moves and the release rely on it.
      ContextBlock = PlayPos_DragStart(track, hit.Block);
      // The distance in pixels from the block's left edge to the mouse. Moves subtract it, so the
      // block does not jump to put its edge under the mouse.
      DragGrabOffset = CLng(X - static_cast<double>(hit.X1));
      TrackGraphPic[Index]->setCursor(QCursor(HandMLbl->pixmap()));
      MouseTick = track.PlayPos[ContextBlock].PosTicks;
      ShowTickInPanels(MouseTick);
    }
  } else if (Button == 2 && (hit.Part == RowHitPart::Empty || hit.Part == RowHitPart::Body)) {
    const bool on_block = hit.Part == RowHitPart::Body;
    // On an empty place the block items are disabled and ContextBlock becomes 0, which
    // PlayAt_EditOne refuses for everything but a new block. All three Context fields are set
    // before the menu opens because its commands read them.
    for (const char* item : kBlockItems) shell_->SetMenuItemEnabled(item, on_block);
    ContextTrack = Index;
    ContextBlock = on_block ? hit.Block : 0;
    ContextTick = MouseTick;
    shell_->PopUpMenu("PlayTimeGrp_Mnu");
  }
}

// Hides the block panel on every move; only the icon case below shows it again. During a drag the
// hit test is skipped and the block follows the mouse, even if it is over other blocks.
void TracksFrm::TrackGraphPic_MouseMove(int32_t Index, int16_t, float X, float Y) {
  BlkPropPopPic->hide();
  AllWavMouShp->move(-2, AllWavMouShp->y());
  if (Index < 1 || Index > Song.TrackCount) return;
  RowPicture* row = TrackGraphPic[Index];
  if (DragActive) {
    if (ContextTrack < 1 || ContextTrack > Song.TrackCount) return;
    PlayPosType& block = Song.Tracks[ContextTrack].PlayPos[ContextBlock];
    // The mouse is held within the row's width, so dragging outside the row cannot carry the block
    // on without limit.
    const double x = std::clamp(static_cast<double>(X), 0.0, static_cast<double>(row->width()));
    // With x 112, grab offset 12, zoom 2 and FirstTick 600 the block starts at tick 650. Near the
    // song's start the offset can make the result negative, which becomes 0.
    const int32_t tick =
        std::max(CLng((x - DragGrabOffset) / PixelsPerTick + static_cast<double>(FirstTick)), 0);
    // A press without a change of tick leaves DragMoved false, so its release reports no edit. The
    // tick is written without sorting here, which keeps ContextBlock on the dragged block.
    if (tick != block.PosTicks) {
      block.PosTicks = tick;
      Track_GraphRefreshOneTrack(ContextTrack);
      DragMoved = true;
    }
    ShowBlockInPanel(block);
    row->setToolTip("Dragging");
    MouseTick = block.PosTicks;
    ShowTickInPanels(MouseTick);
    return;
  }
  MouseTick = CLng(X / PixelsPerTick + static_cast<double>(FirstTick));
  ShowTickInPanels(MouseTick);
  const TrackType& track = Song.Tracks[Index];
  const RowHit hit = PlayPos_HitTest(track,
                                     {.FirstTick = FirstTick,
                                      .PixelsPerTick = PixelsPerTick,
                                      .IconWidth = PopIcon.Sprite.width(),
                                      .IconHeight = PopIcon.Sprite.height()},
                                     X, Y, HitMoment::Move);
  MotherWindow* mother = Children().Mother;
  const auto panel = [mother](const std::string& text) {
    if (mother) mother->SetPanelText("PlayPos", text);
  };
  switch (hit.Part) {
    case RowHitPart::Empty:
      row->unsetCursor();
      panel("");
      StatusBar_ShowTip(
          "Play position track, left mouse click to add blocks, right mouse for menu");
      row->setToolTip("Click to Add");
      break;
    case RowHitPart::Body:
      row->setCursor(QCursor(HandPLbl->pixmap()));
      ShowBlockInPanel(track.PlayPos[hit.Block]);
      StatusBar_ShowTip(
          "Play position block, drag this block with left mouse, right mouse for menu");
      row->setToolTip("Play Position Block");
      break;
    case RowHitPart::Icon:
      // Pointing at the icon already chooses the block: BlkDeleteImg_Click has no arguments and
      // deletes whatever these two fields name.
      ContextTrack = Index;
      ContextBlock = hit.Block;
      // X1 counts from the row's left edge, so the row's own position is added to place the panel.
      BlkPropPopPic->move(row->x() + 2 + static_cast<int>(hit.X1), row->y() + 4);
      BlkPropPopPic->show();
      BlkPropPopPic->raise();
      break;
    case RowHitPart::Outside:
      row->unsetCursor();
      panel("");
      StatusBar_ShowTip("");
      row->setToolTip("");
      break;
  }
}

// Ends the drag before selecting the track. PlayPos_DragEnd is called only if the block changed
// its tick, and for ContextTrack, where the drag began. The selection follows every release on a
// valid row, with or without a drag.
void TracksFrm::TrackGraphPic_MouseUp(int32_t Index, int16_t) {
  if (DragActive) {
    DragActive = false;
    if (Index >= 1 && Index < static_cast<int32_t>(TrackGraphPic.size())) {
      TrackGraphPic[Index]->unsetCursor();
    }
    if (DragMoved) {
      DragMoved = false;
      if (ContextTrack >= 1 && ContextTrack <= Song.TrackCount) PlayPos_DragEnd(ContextTrack);
    }
  }
  if (Index >= 1 && Index <= Song.TrackCount) Track_Select(Index);
}

// Uses the track and block left by the last move over an icon; PlayAt_EditOne checks both again
// before deleting.
void TracksFrm::BlkDeleteImg_Click() {
  BlkPropPopPic->hide();
  PlayAt_Edit(4, 0);
}

}  // namespace songloom
