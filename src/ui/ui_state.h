// The interface's own state between passes: which panel is open, picks, drags and
// scroll positions, the new-content marks it clears and the notices already seen.
//
// Game holds one as _ui; the fields keep the names they had in Game.
#pragma once
#include "model/item.h"
#include "platform/math.h"

namespace sb {

struct UiState {
  // What a pick or a press on a bag slot saw, so a bag changed underneath (the daily
  // crate, the automatic play) makes the panel forget it instead of using another item.
  struct BagRef {
    int Count = -1;
    Item It;
  };

  // Panels open
  bool _metaOpen = false;                         // the permanent upgrades panel
  bool _sirenOpen = false;                        // the siren buffs panel
  bool _supplyOpen = false;                       // the supply crate panel
  bool _misOpen = false, _misRewardOpen = false;  // the mission diary and its reward panel
  bool _bagOpen = false;                          // the tool bag
  bool _gearOpen = false;                         // the gear panel
  bool _petOpen = false;                          // the pet panel
  bool _skinOpen = false;                         // the wardrobe
  bool _bossMenu = false;                         // the boss fight's menu
  bool _trainMenu = false;                        // the training ground's menu
  bool _forestMenu = false;                       // the forest fires' menu
  bool _defendMenu = false;                       // the supply defence's menu
  bool _importOpen = false;  // the confirmation before an imported record replaces the save
  bool _errorOpen = false;   // the error list
  bool _debug = false;       // the debug panel (-debug, F1 or five taps on the top bar)
  int _debugTool = 0, _debugMajor = -1;  // the debug panel's next tool and star colour to raise
  int _selected = 0;         // the duck the debug keys act on (Tab picks the next)
  float _joyFade = 0;        // the rally pad's fade-out after a release
  // The rally pad under the thumb: where it was pressed, the knob, its throw.
  Vec2 _joyBase, _joyKnob, _joyVec;
  bool _joyOn = false;      // the pad is held
  bool _joySteers = false;  // a Steer of this press was raised and is not let go yet
  // The sleep screen's wake slider.
  float _wakeKnob = -1;  // the knob's travel while held, -1 otherwise
  float _wakeGrab = 0;   // finger x minus the knob's position while it is held

  // Marks and notices
  int _newContent = 0;         // bit i: content i announced and its dock entry not opened since
  bool _unsavedSeen = false;   // the player closed the banner of a run that is not saved
  bool _updateHidden = false;  // the player closed the update banner

  // The bag panel and its collection view
  int _pick = -1;  // picked bag index
  // The bag panel's collection view: list or one tool's detail, and the list's scroll.
  bool _dexOpen = false;
  float _dexScroll = 0;     // the list's scroll offset
  bool _dexDrag = false;    // a press started inside the list
  float _dexDragY = 0;      // the pointer's last y while it is down
  float _dexDragMoved = 0;  // vertical distance moved since the press
  // The tool in detail (-1: the list), the picked member, what a drag holds.
  int _dexTool = -1, _pickMember = -1, _dragBag = -1, _dragMember = -1;
  bool _dragging = false;     // a drag is under way
  Vec2 _dragFrom;             // where it started
  BagRef _pickRef, _dragRef;  // what the pick and the drag saw

  // The gear panel
  int _gearKind = 0;  // the kind shown: 0 fairies, 1 rides
  // The picked entry or slot, and what a drag holds.
  int _gPick = -1, _gPickSlot = -1, _gDragBag = -1, _gDragSlot = -1;
  bool _gearDex = false;    // the gear collection shows
  bool _gDragging = false;  // a drag is under way
  Vec2 _gDragFrom;          // where it started

  // The wardrobe
  int _skinPick = -1;  // the wardrobe item picked
  int _skinDuck = 0;   // the duck being dressed

  // Sound panel
  bool _soundOpen = false;           // the sound and settings panel
  int _volDrag = -1;                 // the volume slider held; -1 for none
  std::array<float, 2> _volShown{};  // a dragged slider's value, shown before the Step takes it

  // The dock and the player's presence
  int _dockOpened = 0;     // bit i: content i's dock entry was opened in this run
  double _touchAt = -1e9;  // real time of the last Touch raised

  // The debug panel
  int _taps = 0;        // taps on the top of the screen in a row; five switch the debug panel
  double _tapT = -100;  // real time of the last one
  // The debug panel's "저장 지우기" asks again; it resets only on a second tap
  // before this real-time clock runs out.
  float _wipeArmedUntil = -1;
};

}  // namespace sb
