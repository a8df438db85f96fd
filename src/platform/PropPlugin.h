#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The prop plug-in: an object from a shared library of its own that adds props, a prop
// warehouse and treasure-box rounds to the table. The client calls it through this interface;
// arguments that the plug-in fills or may change are references. Results are ignored unless a
// member says otherwise.

// Where the plug-in's treasure boxes, prizes and labels go, and the pictures it draws them with.
struct PropBoxLayout {
    std::array<std::array<int32_t, 2>, 15> BoxPos{}; // left, top of box k; boxes 5g..5g+4 form group g
    std::array<int32_t, 2> BoxCentre{};              // where opened boxes meet and prizes start
    std::array<std::array<int32_t, 2>, 4> SeatPoint{}; // where a seat's prize ends, by relative seat
    std::array<int32_t, 2> PropLabelPos{};           // centre top of the prop label
    std::array<int16_t, 2> PropTimer{};              // count-up tick in ms, count-up steps
    QPixmap BoxPicture;
    std::array<int32_t, 2> BoxSize{};
    QPixmap PrizePicture;
    std::array<int32_t, 2> PrizeSize{};
};

// Kinds of the items the plug-in queues for the client (GetSendBuff).
enum PropItemKind : int16_t {
    kPropItemNone = -1,
    kPropItemMessage = 0, // a system message text
    kPropItemLabel = 1,   // a label text with rect (width, height, left, top) and style (interval ms,
                          // lifetime in ticks, font size, colour, alignment)
    kPropItemFrame = 2,   // a 272-byte frame for the server
    kPropItemSeatClick = 3, // a click on the avatar of relative seat 1-3 (the text is the number)
    kPropItemKey = 4,     // a key (the text is the key code)
    kPropItemSeatHover = 5, // the pointer over the avatar of relative seat 0-3 (the text is the number)
};

class PropPlugin {
public:
    virtual ~PropPlugin() = default;

    // Starts the plug-in for the account. scaleMode: 1 full-size table, 2 small table. False: no plug-in.
    virtual bool Initdll(QString& account, QString& credential, const QString& caller, quintptr mainWindow,
                         const QString& name, int16_t& scaleMode, int16_t& initArg) = 0;
    // Fills the treasure-box layout; true when the plug-in offers treasure boxes.
    virtual bool GetBaoInfo(PropBoxLayout& layout) = 0;
    // The number of items queued for the client.
    virtual int32_t CheckSendBuff() = 0;
    // The next queued item; `kind` is preset to kPropItemNone by the caller.
    virtual void GetSendBuff(QPixmap& picture, QString& text, QByteArray& data, int16_t& kind,
                             std::vector<int32_t>& rect, std::vector<int32_t>& style) = 0;
    // The hand's prop results per relative seat: result texts, coin gains, and two lines of types
    // (0: the seat's display name for the coin lines, 1: extra lines separated by "|").
    // Returns 1 once they are ready.
    virtual int16_t GetScoreInfo(std::array<QString, 4>& texts, std::array<double, 4>& gains,
                                 std::array<std::array<QString, 4>, 2>& types) = 0;
    // True: the props are hidden at a hand's start; false: a hand's result was shown.
    virtual void InitShowNext(bool handStart) = 0;
    // (1, true): the boxes open; (1, false): the prize count-up is over.
    virtual void ShowGif(int16_t kind, bool on) = 0;
    // Shuts the plug-in down: 1 when the program ends, else 0.
    virtual void InitExit(int16_t& code) = 0;
    // A key F1-F6 (112-117); the plug-in may change the code the client then acts on.
    virtual void SetKeyDown(int16_t& keyCode) = 0;
    // 0 the warehouse button was clicked; 2 Esc or a toolbar dialog button.
    virtual void setbankstate(int16_t state) = 0;
    // (1, sound on); (2, seat present, relative seat); (3, connected). `seat` only counts for kind 2.
    virtual void rec_state(int16_t kind, bool value, int16_t seat) = 0;
    // A server frame for the plug-in.
    virtual void Rec_MSG(std::array<uint8_t, 272>& frame) = 0;
    // A seated player; false: the plug-in is to be dropped.
    virtual bool SetUserinfo(QString& nickname, QString& account, uint8_t& seatBit, int16_t& seat, bool hasCredit,
                             uint8_t& sex, QString& badge, QString& avatar) = 0;
    // The player of the relative seat left.
    virtual void ClearUser(int16_t seat) = 0;
    // The hand is over.
    virtual void InitShowEnd() = 0;
    // Loads the plug-in's settings file.
    virtual void Ainit(const QString& file) = 0;
    // The main window was restored: the plug-in places its pictures again.
    virtual void FixBuffPos() = 0;
    // False: the player leaves; the plug-in saves the player's props.
    virtual void UpdataMyProp(bool value) = 0;
};

// The C function a plug-in library exports under kCreatePropPlugin: creates the plug-in object,
// which the caller owns.
using CreatePropPluginFunction = PropPlugin* (*)();
inline constexpr char kCreatePropPlugin[] = "CreatePropPlugin";

// The folder the plug-in libraries lie in, relative to the current directory.
inline constexpr char kPropPluginFolder[] = "./plugin/tools/";

// Loads a plug-in library and creates its object. The library stays loaded for the rest of the
// run. Returns null, with the reason in `error`, when the file is missing, is no loadable library
// or exports no creator, or when the creator gives no object.
std::unique_ptr<PropPlugin> LoadPropPlugin(const QString& libraryPath, QString& error);
