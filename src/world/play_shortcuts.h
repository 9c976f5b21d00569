#pragma once
// Every shortcut play takes for speed that must not change what a player
// sees or a replay records, one switch each. All are on in play; tests and
// automation turn them all off (QV_PLAIN_PLAY=1, read when the program
// starts, or SetPlayShortcuts(false)) to play the plain reading of the rules
// and compare. Each site reads its switch as a plain bool, and counts each
// time it takes the shortcut (TookShortcut) on the shortcut's own path, after
// the test that chose it: never where the switch alone is read, so a count
// says the work was skipped, and a switch that is on but never chosen counts
// nothing.
//
// Random draws: every random number of play comes from one generator, and a
// replay plays back only with every draw in order. A shortcut must skip no
// draw and move none. Judgements draw through a random operand (a block's,
// a character's, an item's or a flow's conditions, a status command), an
// expression's random function, a shot's spread and an effect's scatter.
// Each switch below says whether the work it skips can reach one ("Draws:"),
// and why it stays exact. The rule where it can: a judgement that drew is
// never remembered, skipped or answered from a memo (crt::cRandMark tells),
// and a cell whose block has conditions is never taken as clear or as the
// same (BLOCKHIT_ASK, HoldsAlready).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>

struct PLAYSHORTCUTS {
    // stage_objects.cpp SummonChara/SummonItem (summon_stay.cpp): whether a
    // summoned object stays is decided from its record before it is copied
    // and set up. Off: made first, then kept or dropped.
    // Draws: the stay test may (a block's conditions under the body), but it
    // is made both ways, once a character, in the same order; the copy and
    // set-up it spares draw nothing.
    bool bStayBeforeCopy = true;
    // flow_runner.cpp RunFlowCmds (LikeAfter in flow_setup_pool.cpp): the
    // commands like an idle one (nIdleCmd) right after it are done without
    // their steps. Off: every command takes its step.
    // Draws: the steps skipped would repeat the idle command's, which may
    // (a summon's stay test): a command whose step drew is never idle.
    bool bSkipLikeAfterIdle = true;
    // flow_setup_pool.cpp ShareLikeTable: the table of like commands is
    // counted once for a flow and shared by every set-up of it (clones,
    // facings, later generations). Off: each set-up counts its own.
    // Draws: none; counting compares commands.
    bool bShareLikeTable = true;
    // cmd_summon.cpp VolleyRefused: a volley into a full list is refused
    // whole, its formation not laid out. Off: each position is refused.
    // Draws: none; a full list refuses each position before its stay test,
    // and a summon's formation draws no spread.
    bool bVolleyRefusedWhole = true;
    // cmd_summon.cpp SUMMONPREP::MadeNoneAt: a point where nothing was made
    // is not asked again in the same volley. Off: asked for each object.
    // Draws: the asks skipped may (the stay test): a point whose ask drew is
    // not remembered.
    bool bNoneMadeAtPoint = true;
    // shot_formation.cpp EmitAtOnePoint: the n summons of a fan or burst at
    // one point are handed over at once. Off: each of the n is emitted.
    // Draws: the same asks are made in the same order; nothing is skipped
    // but the handing over.
    bool bEmitAtOnePoint = true;
    // shot_formation.cpp StrikeFormation: a summon's strike lays out only
    // the columns and places that can reach the grid (BlockSummonArea). Off:
    // every column and place.
    // Draws: none; a position outside the landing area names no cell and is
    // refused before anything is judged.
    bool bStrikeClip = true;
    // block_summon.cpp SummonBlock: a cell handled once by a command is not
    // handled again (vSummonedCells, a cCellSet). Off: handled each time.
    // The stop of a block volley at one point (SummonBlock answering that
    // the same put again changes nothing) rides on this switch and on
    // bEmitAtOnePoint: with either off, every put of the volley is made.
    // Draws: handling a cell again may (its conditions, the put block's, a
    // protected cell's): a cell is remembered only when neither has
    // conditions and its handling drew nothing.
    bool bCellOncePerCmd = true;
    // block_summon.cpp PutBlock/EraseBlock (HoldsAlready): a put or erase
    // that would leave the cell as it is copies nothing. Off: copies.
    // Draws: none; the copy skipped judges nothing, and a cell or block with
    // conditions is never taken as the same.
    bool bSkipSamePut = true;
    // block_summon.cpp BlockMeetsObjects (MeetThroughBuckets, AllInBuckets):
    // a summoned block meets the characters found in the side buckets. Off:
    // every player, then every stage character in list order.
    // Draws: only a block with conditions may, and it meets every object in
    // order; the objects passed over are judged by rectangles alone.
    bool bMeetThroughBuckets = true;
    // shot.cpp RowsCounted (block_hit_rows.cpp): a shot's block check counts
    // whole rows of cells by subtraction. Off: each cell is asked.
    // Draws: a cell with conditions may; such cells are counted apart, and
    // a row holding one is never found clear.
    bool bBlockRowCounts = true;
    // shot.cpp InKnownClearCells/KeepClearCells: a shot within cells known
    // clear skips its block check. Off: checked every step.
    // Draws: a cell with conditions may; it is never found clear.
    bool bClearCellsMemo = true;
    // hit_reach.cpp cCharaReach (asked by hit_detect.cpp DetectHits): an
    // attack passes a side whose bounding box it misses, and meets only the
    // characters of a crowd that the side's grid names for its cells, in
    // list order. Off: each character of each side judged.
    // Draws: none; the pairs passed over are judged by rectangles alone.
    bool bHitBoundingBoxes = true;
    // play_frame.cpp PlayFrame (walk_fusion.cpp): a sub-step walks the
    // stage characters once where nothing could tell. Off: separate walks.
    // Draws: the walks moved judge no conditions (a stage whose characters
    // or items have them keeps them apart), and the updates, which may draw,
    // keep their order.
    bool bFuseWalks = true;
    // chara_draw.cpp cIconRun::Draw: an item icon repeating the one just
    // drawn is left out when drawing it again changes no pixel. Off: drawn.
    // Draws: none; drawing an icon judges nothing.
    bool bSkipIconRepeat = true;
    // block_clear.h HitsNoBlock/InKeptClearCells (block_collision.cpp, and
    // walk_step.h): a character's block checks answer "nothing" at once when
    // the cells under it are found clear for its side, and the cells found
    // clear are kept in the character (cChara::ClearCells) while the block
    // table is unchanged. Off: every check samples its edges.
    // Draws: a cell with conditions may; it is never found clear
    // (BLOCKHIT_ASK).
    bool bCharaClearCells = true;
    // walk_step.h SettledWalkStep and MeetsNoBlockChara (play_frame.cpp
    // CharaStep): a walker that nothing but the plain moves can act on takes
    // its step in one, and one meeting no block character skips that check.
    // Off: the whole walk chain, HitBlockChara included.
    // Draws: the chain skipped may only through block conditions, and the
    // step is taken in one only within cells found clear (none has them)
    // with no block character to meet.
    bool bSettledWalk = true;
    // flow_defs.cpp ShareFlowDefs/SharePreparedFlowDefs, flow_setup_pool.cpp
    // ShareFlowSetup: characters with the same flows run one list, prepared
    // once, and one set-up of each flow. Off: each character prepares its
    // own list and set-ups.
    // Draws: none; preparing lists and set-ups judges nothing.
    bool bShareFlows = true;
    // shot.cpp UpdateShots: a shot within the cells it found clear, those
    // lying inside the box of its edge rule, is not tested against the edges.
    // Off: tested every step.
    // Draws: a cell with conditions may; it is never found clear.
    bool bClearCellsInEdges = true;
};

// Each switch by its name, for a list of them or a run that turns one off.
struct PLAYSHORTCUTNAME {
    const char* lpName;
    bool PLAYSHORTCUTS::*lpFlag;
};
inline constexpr PLAYSHORTCUTNAME PLAY_SHORTCUT_NAMES[] = {
    {"StayBeforeCopy", &PLAYSHORTCUTS::bStayBeforeCopy},
    {"SkipLikeAfterIdle", &PLAYSHORTCUTS::bSkipLikeAfterIdle},
    {"ShareLikeTable", &PLAYSHORTCUTS::bShareLikeTable},
    {"VolleyRefusedWhole", &PLAYSHORTCUTS::bVolleyRefusedWhole},
    {"NoneMadeAtPoint", &PLAYSHORTCUTS::bNoneMadeAtPoint},
    {"EmitAtOnePoint", &PLAYSHORTCUTS::bEmitAtOnePoint},
    {"StrikeClip", &PLAYSHORTCUTS::bStrikeClip},
    {"CellOncePerCmd", &PLAYSHORTCUTS::bCellOncePerCmd},
    {"SkipSamePut", &PLAYSHORTCUTS::bSkipSamePut},
    {"MeetThroughBuckets", &PLAYSHORTCUTS::bMeetThroughBuckets},
    {"BlockRowCounts", &PLAYSHORTCUTS::bBlockRowCounts},
    {"ClearCellsMemo", &PLAYSHORTCUTS::bClearCellsMemo},
    {"HitBoundingBoxes", &PLAYSHORTCUTS::bHitBoundingBoxes},
    {"FuseWalks", &PLAYSHORTCUTS::bFuseWalks},
    {"SkipIconRepeat", &PLAYSHORTCUTS::bSkipIconRepeat},
    {"CharaClearCells", &PLAYSHORTCUTS::bCharaClearCells},
    {"SettledWalk", &PLAYSHORTCUTS::bSettledWalk},
    {"ShareFlows", &PLAYSHORTCUTS::bShareFlows},
    {"ClearCellsInEdges", &PLAYSHORTCUTS::bClearCellsInEdges},
};
static_assert(sizeof(PLAYSHORTCUTS) == std::size(PLAY_SHORTCUT_NAMES), "name the new switch in PLAY_SHORTCUT_NAMES");

// The switches in force.
inline PLAYSHORTCUTS PlayShortcuts;

// Every shortcut on (true) or off (the plain rules).
inline void SetPlayShortcuts(bool bOn) {
    for (const PLAYSHORTCUTNAME& e : PLAY_SHORTCUT_NAMES) PlayShortcuts.*e.lpFlag = bOn;
}

// How many times each shortcut was taken since the program started, by its
// switch's place in PLAY_SHORTCUT_NAMES: with its switch off, a shortcut is
// never taken. Relaxed and not locked: a count may miss a use made on two
// threads at once, never turn a use into none.
inline std::atomic<uint64_t> PlayShortcutUses[std::size(PLAY_SHORTCUT_NAMES)];

// The place of switch `F` in PLAY_SHORTCUT_NAMES.
template <bool PLAYSHORTCUTS::*F>
consteval std::size_t PlayShortcutPlace() {
    std::size_t i = 0;
    while (PLAY_SHORTCUT_NAMES[i].lpFlag != F) ++i;
    return i;
}

// Counts a use of the shortcut of switch `F`.
template <bool PLAYSHORTCUTS::*F>
inline void TookShortcut() {
    std::atomic<uint64_t>& n = PlayShortcutUses[PlayShortcutPlace<F>()];
    n.store(n.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}
