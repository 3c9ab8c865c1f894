// The interpreter's pattern matcher runs inside one C call, where the count hook never fires: a
// backtracking pattern would hold the state for as long as it likes. These are the same four functions
// with the same matcher and the same results and errors, counting their steps and charging them to the
// call's instruction budget, so a match that runs too long ends like a script loop that does.
//
// The functions raise Lua errors (a long jump), so nothing in them may need a destructor.
#include <cctype>
#include <cstring>
#include <lua.hpp>

#include "lua/LuaLimits.h"
#include "lua/LuaSandbox.h"

namespace QVLua::detail {

namespace {

constexpr int kMaxCaptures = 32;  // the interpreter's own limits
constexpr int kMaxCalls = 200;
// Marks stored in a capture's `len`. Being negative, they cannot be mistaken for a real length,
// which is zero or more.
constexpr ptrdiff_t kCapUnfinished = -1;
constexpr ptrdiff_t kCapPosition = -2;
constexpr char kEsc = '%';
constexpr const char* kSpecials = "^$*+?.([%-";
// Steps gathered before they are charged (a look at the budget costs a little).
constexpr int64_t kChargeEvery = 4096;

struct MatchState {
    const char* srcInit;
    const char* srcEnd;
    const char* pEnd;
    lua_State* L;
    // How many more nested Match calls are allowed; Match takes one on entry and gives it back on
    // return.
    int matchdepth;
    // The number of captures opened so far, closed or not; entries from this index on are stale.
    int level;
    struct {
        const char* init;
        ptrdiff_t len;
    } capture[kMaxCaptures];
    int64_t steps;
};

// The ctype functions need values of an unsigned char, and a plain char may be negative for bytes
// above 127.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

void Step(MatchState* ms, int64_t n = 1) {
    ms->steps += n;
    if (ms->steps >= kChargeEvery) {
        const int64_t steps = ms->steps;
        // Cleared before the charge, because the charge may leave by a Lua error. A gmatch state
        // outlives such an error and must not carry steps that were already handed over.
        ms->steps = 0;
        ChargeInstructions(ms->L, steps, 1);
    }
}

// Charges what is left below the kChargeEvery threshold. Without it, a script could run any number
// of short matches that cost nothing.
void Settle(MatchState* ms) {
    const int64_t steps = ms->steps;
    ms->steps = 0;
    if (steps > 0) ChargeInstructions(ms->L, steps, 1);
}

const char* Match(MatchState* ms, const char* s, const char* p);

int CheckCapture(MatchState* ms, int l) {
    // `l` comes in as the digit's character and leaves as an index from zero: '1' becomes 0. '0'
    // becomes -1, so %0 in a pattern is an error, as is a capture that is still open.
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
        return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
    return l;
}

int CaptureToClose(MatchState* ms) {
    int level = ms->level;
    // Searches from the newest capture down, so brackets nest: in "(a(b))" the first ')' closes
    // capture 1 and the second closes capture 0.
    for (level--; level >= 0; level--)
        if (ms->capture[level].len == kCapUnfinished) return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

// Returns the position just past one single-character item (a plain character, an escape or a
// set), which is where a repetition suffix would stand.
const char* ClassEnd(MatchState* ms, const char* p) {
    switch (*p++) {
        case kEsc:
            if (p == ms->pEnd) luaL_error(ms->L, "malformed pattern (ends with '%%')");
            return p + 1;
        case '[':
            if (*p == '^') p++;
            // The body runs before the test, so a ']' right after '[' or '[^' is a member of the
            // set and does not end it. Reading at pEnd finds the zero byte Lua keeps after a
            // string, which leads to the error on the next round.
            do {
                if (p == ms->pEnd) luaL_error(ms->L, "malformed pattern (missing ']')");
                if (*(p++) == kEsc && p < ms->pEnd) p++;
            } while (*p != ']');
            return p + 1;
        default:
            return p;
    }
}

// The lower-case letter picks the class and an upper-case one inverts it: for 'D' and '7', isdigit
// is true and the result false. A character that names no class stands for itself, so "%." matches
// a dot.
bool MatchClass(int c, int cl) {
    bool res;
    switch (std::tolower(cl)) {
        case 'a':
            res = std::isalpha(c);
            break;
        case 'c':
            res = std::iscntrl(c);
            break;
        case 'd':
            res = std::isdigit(c);
            break;
        case 'g':
            res = std::isgraph(c);
            break;
        case 'l':
            res = std::islower(c);
            break;
        case 'p':
            res = std::ispunct(c);
            break;
        case 's':
            res = std::isspace(c);
            break;
        case 'u':
            res = std::isupper(c);
            break;
        case 'w':
            res = std::isalnum(c);
            break;
        case 'x':
            res = std::isxdigit(c);
            break;
        case 'z':  // the interpreter still knows this old class
            res = (c == 0);
            break;
        default:
            return cl == c;
    }
    if (std::isupper(cl)) res = !res;
    return res;
}

bool MatchBracketClass(MatchState* ms, int c, const char* p, const char* ec) {
    // Charges for the set's whole length up front, since a long set is walked again for each
    // subject character tested.
    Step(ms, ec - p);
    bool sig = true;
    if (*(p + 1) == '^') {
        sig = false;
        p++;
    }
    // `ec` is the closing ']'. For "[a-c]" and 'b', p jumps from 'a' to 'c' and the test is 'a' <=
    // 'b' <= 'c'. In "[a-]" the '-' has nothing between it and `ec`, so it is an ordinary member.
    while (++p < ec) {
        if (*p == kEsc) {
            p++;
            if (MatchClass(c, U(*p))) return sig;
        } else if (*(p + 1) == '-' && (p + 2 < ec)) {
            p += 2;
            if (U(*(p - 2)) <= c && c <= U(*p)) return sig;
        } else if (U(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

bool SingleMatch(MatchState* ms, const char* s, const char* p, const char* ep) {
    // Nothing matches at the end of the subject, not even '.', and this is what stops the loops in
    // MaxExpand and MinExpand.
    if (s >= ms->srcEnd) return false;
    const int c = U(*s);
    switch (*p) {
        case '.':
            return true;
        case kEsc:
            return MatchClass(c, U(*(p + 1)));
        case '[':
            return MatchBracketClass(ms, c, p, ep - 1);
        default:
            return U(*p) == c;
    }
}

const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
    // `p` is at the two delimiters after "%b", and both must lie inside the pattern.
    if (p >= ms->pEnd - 1) luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
    if (*s != *p) return nullptr;
    const int b = *p;
    const int e = *(p + 1);
    int cont = 1;
    const char* start = s;
    while (++s < ms->srcEnd) {
        // The closer is tested before the opener, so with equal delimiters the next one ends the
        // match. For "(a(b)c)d" and "%b()", `cont` goes 1, 2, 1, 0 and the match is the first
        // seven characters.
        if (*s == e) {
            if (--cont == 0) {
                Step(ms, s - start);
                return s + 1;
            }
        } else if (*s == b) {
            cont++;
        }
    }
    Step(ms, s - start);
    return nullptr;
}

// Takes as many characters as fit, then gives them back one by one until the rest of the pattern
// matches. For "aaab" and "a*ab" it first takes 3, fails on the rest, and succeeds with 2.
const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    ptrdiff_t i = 0;
    while (SingleMatch(ms, s + i, p, ep)) {
        i++;
        Step(ms);
    }
    while (i >= 0) {
        const char* res = Match(ms, s + i, ep + 1);
        if (res) return res;
        i--;
    }
    return nullptr;
}

// The reverse order of MaxExpand: the rest of the pattern is tried first and one more character is
// taken only when that fails. So "<.->" on "<a><b>" stops at "<a>".
const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        const char* res = Match(ms, s, ep + 1);
        if (res != nullptr) return res;
        if (SingleMatch(ms, s, p, ep))
            s++;
        else
            return nullptr;
    }
}

const char* StartCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what) {
    const int level = ms->level;
    if (level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
    ms->capture[level].init = s;
    ms->capture[level].len = what;
    ms->level = level + 1;
    const char* res = Match(ms, s, p);
    // The rest of the pattern failed, so the capture is dropped again; the caller may go on to try
    // another way through.
    if (res == nullptr) ms->level--;
    return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
    const int l = CaptureToClose(ms);
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = Match(ms, s, p);
    // Opens the capture again on failure, so that another attempt can close it at a different
    // place.
    if (res == nullptr) ms->capture[l].len = kCapUnfinished;
    return res;
}

const char* MatchCapture(MatchState* ms, const char* s, int l) {
    l = CheckCapture(ms, l);
    const size_t len = static_cast<size_t>(ms->capture[l].len);
    Step(ms, static_cast<int64_t>(len));
    // The length test comes first, so memcmp never reads past the subject.
    if (static_cast<size_t>(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0)
        return s + len;
    return nullptr;
}

// Matches the pattern from p at s and returns the end of the match or null. Where a single way
// forward remains it jumps to `init`, which uses no depth; it calls itself where a failure must be
// undone or another choice tried. Such a call covers the whole rest of the pattern, so its result
// is final and the case just breaks.
const char* Match(MatchState* ms, const char* s, const char* p) {
    if (ms->matchdepth-- == 0) luaL_error(ms->L, "pattern too complex");
init:
    Step(ms);
    if (p != ms->pEnd) {
        switch (*p) {
            case '(':
                if (*(p + 1) == ')')
                    s = StartCapture(ms, s, p + 2, kCapPosition);
                else
                    s = StartCapture(ms, s, p + 1, kCapUnfinished);
                break;
            case ')':
                s = EndCapture(ms, s, p + 1);
                break;
            case '$':
                // '$' is an anchor only as the pattern's last character; elsewhere it is a plain
                // character.
                if ((p + 1) != ms->pEnd) goto dflt;
                s = (s == ms->srcEnd) ? s : nullptr;
                break;
            case kEsc:
                switch (*(p + 1)) {
                    case 'b':
                        s = MatchBalance(ms, s, p + 2);
                        if (s != nullptr) {
                            p += 4;
                            goto init;
                        }
                        break;
                    case 'f': {
                        p += 2;
                        if (*p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
                        const char* ep = ClassEnd(ms, p);
                        // The frontier treats the outside of the subject as a zero byte on both
                        // sides: here before the start, and through the string's terminator at the
                        // end. It consumes nothing: in "a bc", "%f[%w]" matches before 'b' because
                        // the space is outside the set and 'b' inside.
                        const char previous = (s == ms->srcInit) ? '\0' : *(s - 1);
                        if (!MatchBracketClass(ms, U(previous), p, ep - 1) &&
                            MatchBracketClass(ms, U(*s), p, ep - 1)) {
                            p = ep;
                            goto init;
                        }
                        s = nullptr;
                        break;
                    }
                    case '0':
                    case '1':
                    case '2':
                    case '3':
                    case '4':
                    case '5':
                    case '6':
                    case '7':
                    case '8':
                    case '9':
                        s = MatchCapture(ms, s, U(*(p + 1)));
                        if (s != nullptr) {
                            p += 2;
                            goto init;
                        }
                        break;
                    default:
                        goto dflt;
                }
                break;
            default:
            dflt : {
                const char* ep = ClassEnd(ms, p);
                if (!SingleMatch(ms, s, p, ep)) {
                    // The item does not match here, but these three suffixes allow zero
                    // repetitions, so matching goes on after the suffix.
                    if (*ep == '*' || *ep == '?' || *ep == '-') {
                        p = ep + 1;
                        goto init;
                    }
                    s = nullptr;
                } else {
                    switch (*ep) {
                        case '?': {
                            // Tries with the character first, and then without it if the rest
                            // fails.
                            const char* res = Match(ms, s + 1, ep + 1);
                            if (res != nullptr) {
                                s = res;
                            } else {
                                p = ep + 1;
                                goto init;
                            }
                            break;
                        }
                        case '+':
                            // SingleMatch has already accepted one character, so the expansion
                            // starts after it and may fall back to zero more.
                            s = MaxExpand(ms, s + 1, p, ep);
                            break;
                        case '*':
                            s = MaxExpand(ms, s, p, ep);
                            break;
                        case '-':
                            s = MinExpand(ms, s, p, ep);
                            break;
                        default:
                            s++;
                            p = ep;
                            goto init;
                    }
                }
                break;
            }
        }
    }
    // Error exits skip this line, which is why the depth is set afresh before each attempt.
    ms->matchdepth++;
    return s;
}

// Index 0 stands for the whole match when the pattern has no captures, so "%1" works in a
// replacement without brackets. For a position capture the number is pushed on the Lua stack and
// kCapPosition returned, so the caller must use the stack value and not `cap`.
ptrdiff_t GetOneCapture(MatchState* ms, int i, const char* s, const char* e, const char** cap) {
    if (i >= ms->level) {
        if (i != 0) luaL_error(ms->L, "invalid capture index %%%d", i + 1);
        *cap = s;
        return e - s;
    }
    const ptrdiff_t capl = ms->capture[i].len;
    *cap = ms->capture[i].init;
    if (capl == kCapUnfinished)
        luaL_error(ms->L, "unfinished capture");
    else if (capl == kCapPosition)
        lua_pushinteger(ms->L, (ms->capture[i].init - ms->srcInit) + 1);
    return capl;
}

void PushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
    const char* cap;
    const ptrdiff_t l = GetOneCapture(ms, i, s, e, &cap);
    if (l != kCapPosition) lua_pushlstring(ms->L, cap, static_cast<size_t>(l));
}

int PushCaptures(MatchState* ms, const char* s, const char* e) {
    // Without captures the whole match is the single result. `find` passes null here because it
    // has already pushed the two positions, and then nothing is added.
    const int nlevels = (ms->level == 0 && s) ? 1 : ms->level;
    luaL_checkstack(ms->L, nlevels, "too many captures");
    for (int i = 0; i < nlevels; i++) PushOneCapture(ms, i, s, e);
    return nlevels;
}

bool NoSpecials(const char* p, size_t l) {
    size_t upto = 0;
    // strpbrk stops at a zero byte, so the pattern is checked piece by piece. In "a\0%" the first
    // piece has no special character, `upto` moves to 2, and the '%' is found there.
    do {
        if (std::strpbrk(p + upto, kSpecials)) return false;
        upto += std::strlen(p + upto) + 1;
    } while (upto <= l);
    return true;
}

const char* MemFind(MatchState* ms, const char* s1, size_t l1, const char* s2, size_t l2) {
    if (l2 == 0) return s1;
    if (l2 > l1) return nullptr;
    const char* init;
    l2--;
    // From here `l1` counts the places where a match can still start. For "bac" in "ababac" that
    // is 4: the 'b' at offset 1 fails on its tail, `l1` drops to 2, and the 'b' at offset 3
    // matches.
    l1 = l1 - l2;
    while (l1 > 0 && (init = static_cast<const char*>(std::memchr(s1, *s2, l1))) != nullptr) {
        // memchr and memcmp go through many bytes at once, so bytes cost less than pattern steps:
        // a candidate 128 bytes on with 32 bytes left to compare costs 1 + 2 + 2 = 5.
        Step(ms, 1 + (init - s1) / 64 + static_cast<int64_t>(l2 / 16));
        init++;
        if (std::memcmp(init, s2 + 1, l2) == 0) return init - 1;
        l1 -= static_cast<size_t>(init - s1);
        s1 = init;
    }
    return nullptr;
}

void PrepState(MatchState* ms, lua_State* L, const char* s, size_t ls, const char* p, size_t lp) {
    ms->L = L;
    ms->matchdepth = kMaxCalls;
    ms->srcInit = s;
    ms->srcEnd = s + ls;
    ms->pEnd = p + lp;
    ms->level = 0;
    ms->steps = 0;
}

void RePrepState(MatchState* ms) {
    ms->level = 0;
    ms->matchdepth = kMaxCalls;
}

// Turns a script position into one counted from 1. With length 5, -2 gives 4, while 0 and -9 both
// give 1. A position past the end is returned as it is, for the caller to handle.
size_t PosRelatI(lua_Integer pos, size_t len) {
    if (pos > 0) return static_cast<size_t>(pos);
    if (pos == 0) return 1;
    if (pos < -static_cast<lua_Integer>(len)) return 1;
    return len + static_cast<size_t>(pos) + 1;
}

int FindAux(lua_State* L, bool find) {
    size_t ls, lp;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const size_t init = PosRelatI(luaL_optinteger(L, 3, 1), ls) - 1;
    // A start just past the last character is still valid, since an empty match can be found
    // there.
    if (init > ls) {
        luaL_pushfail(L);
        return 1;
    }
    MatchState ms;
    PrepState(&ms, L, s, ls, p, lp);
    if (find && (lua_toboolean(L, 4) || NoSpecials(p, lp))) {
        const char* s2 = MemFind(&ms, s + init, ls - init, p, lp);
        Settle(&ms);
        if (s2) {
            lua_pushinteger(L, (s2 - s) + 1);
            lua_pushinteger(L, static_cast<lua_Integer>((s2 - s) + lp));
            return 2;
        }
    } else {
        const char* s1 = s + init;
        const bool anchor = (*p == '^');
        if (anchor) {
            p++;
            lp--;
            ms.pEnd = p + lp;
        }
        do {
            RePrepState(&ms);
            const char* res = Match(&ms, s1, p);
            if (res != nullptr) {
                Settle(&ms);
                if (find) {
                    lua_pushinteger(L, (s1 - s) + 1);
                    lua_pushinteger(L, res - s);
                    return PushCaptures(&ms, nullptr, nullptr) + 2;
                }
                return PushCaptures(&ms, s1, res);
            }
        } while (s1++ < ms.srcEnd && !anchor);
        Settle(&ms);
    }
    luaL_pushfail(L);
    return 1;
}

int Find(lua_State* L) { return FindAux(L, true); }
int MatchFn(lua_State* L) { return FindAux(L, false); }

struct GMatchState {
    const char* src;
    const char* p;
    // The end of the previous match. A match that ends there again is passed over, which keeps an
    // empty match from repeating for ever.
    const char* lastmatch;
    MatchState ms;
};

int GMatchAux(lua_State* L) {
    auto* gm = static_cast<GMatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
    // The iterator may be called from another coroutine than the one that made it, and errors and
    // results must go to the caller's stack.
    gm->ms.L = L;
    for (const char* src = gm->src; src <= gm->ms.srcEnd; src++) {
        RePrepState(&gm->ms);
        const char* e = Match(&gm->ms, src, gm->p);
        if (e != nullptr && e != gm->lastmatch) {
            gm->src = gm->lastmatch = e;
            Settle(&gm->ms);
            return PushCaptures(&gm->ms, src, e);
        }
    }
    Settle(&gm->ms);
    return 0;
}

int GMatch(lua_State* L) {
    size_t ls, lp;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    size_t init = PosRelatI(luaL_optinteger(L, 3, 1), ls) - 1;
    // Also fixes the stack so that the two strings and the state below become upvalues 1, 2 and 3.
    // The state holds raw pointers into both strings.
    lua_settop(L, 2);  // the strings stay alive as upvalues of the iterator
    auto* gm = static_cast<GMatchState*>(lua_newuserdatauv(L, sizeof(GMatchState), 0));
    // Puts the start beyond srcEnd, so the iterator ends on its first call. A leading '^' is not
    // stripped in this function and matches as a plain character.
    if (init > ls) init = ls + 1;
    PrepState(&gm->ms, L, s, ls, p, lp);
    gm->src = s + init;
    gm->p = p;
    gm->lastmatch = nullptr;
    lua_pushcclosure(L, GMatchAux, 3);
    return 1;
}

void AddS(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
    size_t l;
    lua_State* L = ms->L;
    // Index 3 is the replacement. '%%' in it gives a percent sign, '%0' the whole match and '%1'
    // to '%9' a capture.
    const char* news = lua_tolstring(L, 3, &l);
    const char* p;
    while ((p = static_cast<const char*>(std::memchr(news, kEsc, l))) != nullptr) {
        luaL_addlstring(b, news, static_cast<size_t>(p - news));
        p++;
        if (*p == kEsc) {
            luaL_addchar(b, *p);
        } else if (*p == '0') {
            luaL_addlstring(b, s, static_cast<size_t>(e - s));
        } else if (std::isdigit(U(*p))) {
            const char* cap;
            const ptrdiff_t resl = GetOneCapture(ms, *p - '1', s, e, &cap);
            // GetOneCapture has left the position on the stack, and luaL_addvalue takes it from
            // there into the buffer.
            if (resl == kCapPosition)
                luaL_addvalue(b);
            else
                luaL_addlstring(b, cap, static_cast<size_t>(resl));
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", kEsc);
        }
        l -= static_cast<size_t>(p + 1 - news);
        news = p + 1;
    }
    luaL_addlstring(b, news, l);
}

// Adds the replacement for one match and returns whether the text was replaced. The buffer may
// keep a value of its own on the stack, so the arguments are addressed by absolute index.
bool AddValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int tr) {
    lua_State* L = ms->L;
    switch (tr) {
        case LUA_TFUNCTION: {
            lua_pushvalue(L, 3);
            const int n = PushCaptures(ms, s, e);
            lua_call(L, n, 1);
            break;
        }
        case LUA_TTABLE:
            PushOneCapture(ms, 0, s, e);
            lua_gettable(L, 3);
            break;
        default:
            AddS(ms, b, s, e);
            return true;
    }
    // nil or false from the function or table means keep the matched text, which still counts as a
    // match but not as a change.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(b, s, static_cast<size_t>(e - s));
        return false;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(b);
    return true;
}

int GSub(lua_State* L) {
    size_t srcl, lp;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const char* lastmatch = nullptr;
    const int tr = lua_type(L, 3);
    // A subject of n characters has at most n + 1 places to match, counting the end, so the
    // default is no limit in practice.
    const lua_Integer maxS = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
    const bool anchor = (*p == '^');
    lua_Integer n = 0;
    bool changed = false;
    MatchState ms;
    luaL_Buffer b;
    luaL_argexpected(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                     "string/function/table");
    luaL_buffinit(L, &b);
    if (anchor) {
        p++;
        lp--;
    }
    PrepState(&ms, L, src, srcl, p, lp);
    while (n < maxS) {
        RePrepState(&ms);
        const char* e = Match(&ms, src, p);
        // For "abc", "x*" and "-", each empty match adds "-". The next attempt ends at
        // `lastmatch`, so one character is copied and the search moves on, giving "-a-b-c-" and 4.
        if (e != nullptr && e != lastmatch) {
            n++;
            // A replacement function is script code: what the matcher spent is charged before it runs.
            Settle(&ms);
            changed = AddValue(&ms, &b, src, e, tr) || changed;
            src = lastmatch = e;
        } else if (src < ms.srcEnd) {
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        if (anchor) break;
    }
    Settle(&ms);
    // With no change, the subject itself is returned and the buffer is dropped.
    if (!changed) {
        lua_pushvalue(L, 1);
    } else {
        // Adds the tail that was not scanned, which is left when the limit or an anchor ended the
        // loop early.
        luaL_addlstring(&b, src, static_cast<size_t>(ms.srcEnd - src));
        luaL_pushresult(&b);
    }
    lua_pushinteger(L, n);
    return 2;
}

}  // namespace

// Expects the library table on top of the stack and leaves it there. It overwrites these four
// fields and no others, so it must run after the table has been filled with the standard
// functions.
void OpenBoundedPatterns(lua_State* L) {
    static const luaL_Reg kFunctions[] = {
        {"find", Find}, {"match", MatchFn}, {"gmatch", GMatch}, {"gsub", GSub}, {nullptr, nullptr}};
    luaL_setfuncs(L, kFunctions, 0);
}

}  // namespace QVLua::detail
