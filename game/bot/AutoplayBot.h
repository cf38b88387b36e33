#pragma once
// A player for tests, soak runs and balance: reads what lies ahead on the running track
// (obstacles with their lanes, kinds and heights; coins) and plays through the touch-input layer
// with synthetic swipes, as a finger would. It never calls the runner's moves directly.
//
// skill (0..1) is the chance that it reacts to an obstacle, decided once per obstacle when it
// first sees it, from the bot's own generator (seeded by the constructor), so the shared Random
// and with it the track stay as they would be without the bot. An obstacle it does not react to
// is invisible to it. It changes to a free lane, jumps low obstacles, slides under high ones,
// dodges missiles and patrollers by lane and steers to coins when nothing threatens.
//
// Between runs it goes through the menus as a finger would: it taps the centre of a button's
// screen rectangle through the UI hit test, only once the button takes input and nothing covers
// it. On the title it accepts the licence while its panel is up, then presses start. It closes
// the missions popup when that lies over the button it wants, and closes the full-screen
// cross-promotion page once its close button shows (on the title and the menus alike). Before
// anything else it answers the consent form and closes a full-screen test ad once that loses
// nothing (a rewarded one once it has rewarded). Asked to take ads, it presses the continue
// offer and the missions popup's add-mission row, each row once.
//
// Told to shop between runs, it leaves each game-over screen for the loadout, and on the loadout
// before each run opens the shop with its SHOP button, taps the characters tab and buys the
// cheapest character it lacks and can afford, taps the power-ups tab and buys the cheapest
// power-up it can afford (dragging the list through the interface's pointer, as Tap clicks, when
// a row lies outside its view), closes the shop,
// then steps the loadout's character and power-up choosers with their arrows to what it bought
// and presses GO.
//
// Tick (or TickMenus) once per frame, before the frame is stepped. Fixed buffers: nothing here
// allocates. Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace trilane {

class Button;
class CharacterInputController;
class GameManager;
class AdsForMission;
class GameObject;
class GameOverState;
class TrackManager;
class TrackSegment;

class AutoplayBot {
public:
    AutoplayBot(float skill, int seed);

    // Reads the track manager's run and queues at most one swipe; does nothing while no run moves.
    void Tick(float dt);

    // What TickMenus tapped.
    enum class Press : uint8_t {
        None,
        Go,
        RunAgain,
        Loadout,
        CloseMissions,
        AcceptLicence,
        Start,
        CloseCrossPromo,
        OpenShop,
        ShopTab,
        ShopBuy,
        ShopScroll,
        CloseShop,
        PickCharacter,
        PickPowerup,
        AnswerConsent,
        CloseAd,
        Continue,
        AddMission
    };
    // On the title (a scene without the game's states): taps the licence panel's accept button
    // while the panel is up, else the start button. At most one tap per call; a shown
    // cross-promotion page is closed first (here and in TickMenus).
    Press TickTitle();
    // On the loadout, taps GO once it takes input, when playOn (shopping first, when told to); on
    // the game-over screen taps "run again" when playOn and not shopping, else its loadout
    // button. At most one tap per call.
    Press TickMenus(const GameManager& manager, bool playOn);
    void ShopBetweenRuns(bool on) { m_Shops = on; }
    // Taps the centre of the button when a finger there would reach it now; whether it did.
    static bool Tap(const Button& button);
    // The consent form and the full-screen test ads, which lie over everything: answers the form
    // (consent when acceptConsent) or closes the ad when it may. True while either is on the
    // screen, so that nothing beneath is tapped; press says what was tapped.
    static bool TickServices(bool acceptConsent, Press& press);
    // Closes the game-over screen's missions popup when it is open; whether it did.
    static bool CloseMissions(const GameOverState& over);
    // On the game-over screen, presses the continue offer while it reads "AD for 1-up" or "No ad
    // available".
    static bool TapContinue(const GameOverState& over);
    // Taps the open missions popup's add-mission row, unless this very row was tried already.
    Press TickMissionAd(const GameManager& manager);
    // Drags a shop list with a finger so that row comes towards its view; false when the row is
    // in view already or a finger is down.
    static bool ScrollTowards(const class ShopList& list, const class ShopItemListItem& row);

    int obstaclesSeen() const { return m_Seen; }
    int obstaclesReacted() const { return m_Reacted; }
    float skill() const { return m_Skill; }

    // The bot's own uniform draw in [0, 1); public for tests of its stream.
    float NextValue();

private:
    // Taps the close button of the full-screen cross-promotion page when it is open and the
    // button takes the tap; whether it did.
    static bool CloseCrossPromo();
    // Where the shopping before the next run stands.
    enum class Shopping : uint8_t { Open, Characters, Powerups, Close, Pick, Done };
    // The loadout's shopping steps before GO; None while it is waiting for something to show.
    Press Shop(class LoadoutState& loadout);
    Press ShopInside(class ShopUI& shop);
    // Buys the cheapest row of list that can be bought now (dragging it into view first); the
    // row's key goes into bought. None once there is nothing to buy.
    Press BuyCheapest(class ShopList& list, const Button* tab, bool open, bool& done);
    Press PickChoices(class LoadoutState& loadout);
    // Fixed capacity: a character's name is copied without allocating.
    static constexpr size_t k_NameCapacity = 64;

    enum class Kind : uint8_t { Static, Patroller, Missile };
    // An obstacle in the runner's frame: along the track from the runner (world units), across
    // it (world units, right positive) and up from the road.
    struct Threat {
        uint64_t id;
        float a0, a1, l0, l1, h0, h1;
        Kind kind;
        float lateralSpeed;  // patroller sweep speed, world units per second
        float range;         // patroller sweep limit either side of the centre line
        float lateral;       // patroller centre now
        int direction;       // patroller heading: -1 left, +1 right, 0 unknown
        bool flying;         // missile already running at the runner
    };
    struct Memory {
        uint64_t id = 0;
        bool react = false;
        float lateral = 0;
        bool hasLateral = false;
        int direction = 0;
    };
    static constexpr int k_MaxThreats = 64;
    static constexpr int k_MemorySize = 128;
    static constexpr int k_Lanes = 3;

    void Gather(TrackManager& track);
    void GatherSegment(TrackSegment& segment, float base, float laneOffset);
    void GatherCoins(TrackSegment& segment, float base, float laneOffset);
    void AddThreat(GameObject& object, TrackSegment& segment, float base);
    // Nearest point of the segment's path to world: distance along the path from base, and the
    // path's pose there.
    static void Project(const TrackSegment& segment, const Vector3& world, float& along, Vector3& origin,
                        Quaternion& rotation);
    Memory& Remember(uint64_t id);

    bool Jumpable(const Threat& t) const;
    bool Slidable(const Threat& t) const;
    bool Covers(const Threat& t, int lane, float time0, float time1) const;
    // Start and end (seconds from now) of the runner's overlap with the threat along the track.
    void Window(const Threat& t, float& t0, float& t1) const;
    // Seconds until the plan "go to lane target" first meets an obstacle it cannot jump or slide.
    float PlanHitTime(int from, int target) const;
    // The lane to head for.
    int ChooseLane(int lane) const;
    bool TryJumpOrSlide(CharacterInputController& controller, int lane);
    bool SoonPassable(int lane, float distance) const;
    void Swipe(float dx, float dy);

    float m_Skill;
    uint64_t m_State;
    int m_Seen = 0;
    int m_Reacted = 0;

    // This frame's picture of the track.
    std::array<Threat, k_MaxThreats> m_Threats{};
    int m_ThreatCount = 0;
    std::array<int, k_Lanes> m_Coins{};
    float m_Speed = 0;
    float m_Step = 0;  // world units the track moves per frame
    float m_Dt = 1.0f / 30.0f;
    float m_Transit = 0;  // seconds the body takes from one lane to the next
    float m_LaneOffset = 1;
    float m_BodyHalfWidth = 0.3f;
    float m_BodyHalfDepth = 0.3f;
    float m_JumpLength = 2;
    float m_SlideLength = 2;
    float m_JumpHeight = 1.2f;

    std::array<Memory, k_MemorySize> m_Memory{};
    int m_MemoryNext = 0;
    uint64_t m_LastPassed = 0;  // obstacle the last jump or slide was for
    Ref<AdsForMission> m_TriedMissionRow;

    bool m_Shops = false;
    Shopping m_Shopping = Shopping::Open;
    std::string m_BoughtCharacter;  // "" when none was bought
    std::string m_BoughtPowerup;    // the power-up's name; "" when none was bought
    std::string m_Bought;           // the key of the row BuyCheapest bought
    int m_PickTaps = 0;             // arrow taps since the shop closed, to give up on a choice never reached
};

}  // namespace trilane
