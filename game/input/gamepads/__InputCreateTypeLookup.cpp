// __InputCreateTypeLookup(): the gamepad type of every known controller by
// its vendor-and-product key (vendor then product, each four lower-case hex
// digits low byte first, as the GUID holds them). Built once; every call
// returns the same struct.

#include "game/input/Input.h"
#include "game/input/gamepads/GamepadNames.h"

namespace game {
using namespace kit;
using namespace input;

namespace create_type_lookup {

// Holds the known controller keys as one constant array per type and turns them into a single
// struct whose member names are the keys and whose values are type numbers. A table of rows pairs
// each array with its type and length, and the function walks those rows on its first call,
// keeping the result in a static. Discovery joins a pad's parsed vendor and product into the same
// eight-character text and looks it up; a key not found gives undefined and sends discovery on to
// the description words. Pads taken as XInput skip this lookup.
constexpr const char* kPs4Keys[] = {
    "09124488", "0d0f0101", "0d0f0900", "0d0f1000", "0d0f1100", "0d0f1300", "0d0f1c01", "0d0f2100", "0d0f2200",
    "0d0f2301", "0d0f2500", "0d0f2600", "0d0f2700", "0d0f2d00", "0d0f3200", "0d0f3d00", "0d0f4000", "0d0f4200",
    "0d0f4900", "0d0f4b00", "0d0f4d00", "0d0f5100", "0d0f5400", "0d0f5500", "0d0f5e00", "0d0f5f00", "0d0f6201",
    "0d0f6400", "0d0f6401", "0d0f6600", "0d0f6a00", "0d0f6e00", "0d0f8400", "0d0f8500", "0d0f8600", "0d0f8700",
    "0d0f8800", "0d0f8a00", "0d0f9c00", "0d0fa000", "0d0fa500", "0d0fa600", "0d0fc000", "0d0fed00", "0d0fee00",
    "10080100", "10080300", "120a0100", "120c0807", "120c100e", "120c101e", "120c110e", "120c111e", "120c121e",
    "120c1307", "120c130e", "120c150e", "120c160e", "120c180e", "120c181e", "120c182e", "120c191e", "120c1c1e",
    "120c1cf1", "120c1e0e", "120c200e", "120c210e", "120c300e", "120c310e", "120ca857", "120ca957", "120caa57",
    "120cab57", "120cf10e", "120cf21c", "120cf31c", "120cf41c", "120cf51c", "120cf60e", "120cf61c", "120cf70e",
    "120cf90e", "120e120c", "151a6222", "160e120c", "1a1e120c", "222c0020", "222c0023", "222c0025", "222c0223",
    "222c0225", "222c0320", "222c0323", "222c0325", "25090088", "25090118", "25090218", "25090500", "25096688",
    "25096888", "25098888", "300f0011", "300f1210", "300f1211", "300f1611", "31730100", "32150010", "32150011",
    "32150104", "32150204", "32150410", "32150710", "32150810", "32150910", "32150a10", "341a0302", "341a3608",
    "38071888", "38073888", "38075032", "38075082", "380756a8", "38076382", "38078031", "38078034", "38078081",
    "38078084", "38078134", "38078184", "38078232", "38078433", "38078483", "38078532", "38078731", "430b0300",
    "45130010", "45130560", "45750401", "45752211", "4c053713", "4c056802", "4c05a00b", "4c05c405", "4c05c505",
    "4c05cc09", "4c05da0c", "4f0401d0", "4f0403d0", "4f0407d0", "4f0408d0", "4f0409d0", "4f040ed0", "4f0415b3",
    "4f0420b3", "4f0423b3", "4f1f0800", "504c5354", "5f143102", "6206d570", "63252305", "63252306", "63252605",
    "63257505", "66660288", "66660488", "66666706", "6b140055", "6b140103", "6b14010d", "6b140203", "6b14020d",
    "6b140303", "6b140306", "6b140311", "6b140406", "6b140506", "6b140606", "6b14060d", "6b14080d", "6b140906",
    "6b14090d", "6b14100d", "6b14130d", "6d044fc2", "6d0460c2", "6d04d1ca", "6e050520", "6e050620", "6e050f20",
    "6e051320", "6f0e0109", "6f0e0263", "6f0e0302", "6f0e0702", "6f0e0901", "6f0e0a02", "6f0e1101", "6f0e1401",
    "6f0e1402", "6f0e1413", "6f0e1901", "6f0e1a01", "6f0e1e01", "6f0e2801", "6f0e2f01", "6f0e3001", "6f0e3201",
    "79001a18", "79001b18", "7c180006", "80830300", "830531b0", "83055020", "8532160d", "8532170d", "86982400",
    "86982500", "88880803", "88880804", "8f0e0000", "8f0e0610", "8f0e0800", "8f0e0910", "8f0e0d31", "8f0e1330",
    "8f0e1411", "8f0e1431", "8f0e7530", "952e2577", "9b284400", "9b284500", "9b284600", "9b284700", "9d0d1130",
    "9d0d1330", "a30620f6", "a3062106", "a30622f6", "a30623f6", "addeefbe", "b8050410", "b8050610", "ba220701",
    "ba222010", "bc200055", "bd1201e0", "bd1202e0", "c0110140", "c0110355", "c82d0751", "c82d0851", "d6201d57",
    "d6202a79", "d6206000", "d6206d57", "d6206dca", "d6209557", "d6209f31", "d620c757", "d620e557", "d81407cd",
    "d9040200", "d904160f", "e3059605", "f02521c1", "f025c183", "f025c283", "f025c383", "f025c483", "fe142a23",
    "ff00cb01", "ff113133", "ff114133",
};
// The vendor half alone does not settle a type: 0d0f8400 is a PS4 key, 0d0f8401 sits here, and
// 0d0f8501 is a Switch key. A new entry needs the full eight characters in the right byte order,
// so vendor 054c with product 0ce6 is written 4c05e60c.
constexpr const char* kPs5Keys[] = {
    "0d0f6301", "0d0f8401", "0d0fcc01", "32150b10", "32150c10", "32151210", "4c055f0e", "4c05e60c", "4c05f20d",
    "6f0e0902", "8532180d", "8532190d", "8a350302", "8a350401", "8a350402",
};
// A key here settles the type, not whether the pad is used: 7e050920 gets the Switch type from
// this list, and the quirk rules may still block that pad by its button and hat counts.
constexpr const char* kSwitchKeys[] = {
    "000f0100", "00f00300", "00f0f100", "02100090", "02200090", "03000300", "0d0f0002", "0d0f0200", "0d0f0202",
    "0d0f3701", "0d0f8501", "0d0f9200", "0d0faa00", "0d0fc100", "0d0fdc00", "0d0ff600", "100801e5", "10280900",
    "10380900", "1104c600", "14030918", "190e0110", "1f0801e4", "20380900", "242e0a20", "242e6a48", "2509e803",
    "280d0202", "351212ab", "351220ab", "351221ab", "35124028", "40177905", "452315e0", "49190904", "5448434d",
    "571d2000", "571d2100", "57696f74", "6e050720", "6e050820", "6f0e8001", "6f0e8101", "6f0e8401", "6f0e8501",
    "6f0e8601", "6f0e8701", "6f0e8801", "6f0e8901", "6f0e8c01", "79000018", "79000318", "79000418", "791d0103",
    "7e050820", "7e050920", "7e051720", "7e051920", "7e051e20", "7e053003", "7e056820", "7e056920", "8117960a",
    "8117990a", "81179d0a", "88280305", "8a2edf10", "8a2ee010", "8b280300", "92124346", "92124653", "92124b46",
    "9b280200", "9b280300", "9b280700", "9b281000", "9b281200", "9b281400", "9b281600", "9b282600", "9b282700",
    "9b282800", "9b282900", "9b282b00", "9b282c00", "9b282e00", "9b282f00", "9b284100", "9b284200", "9b285600",
    "9b285700", "9b285900", "9b285a00", "9b285b00", "9b285c00", "9b288000", "9b288100", "9b288400", "9b288500",
    "bd1215d0", "c82d0021", "c82d0030", "c82d0060", "c82d0061", "c82d0090", "c82d0130", "c82d0160", "c82d0161",
    "c82d0190", "c82d0260", "c82d0261", "c82d0351", "c82d0360", "c82d0361", "c82d0451", "c82d0660", "c82d0951",
    "c82d0960", "c82d0b31", "c82d1028", "c82d1030", "c82d1038", "c82d1151", "c82d1251", "c82d1290", "c82d1590",
    "c82d1890", "c82d2028", "c82d2038", "c82d2090", "c82d20ab", "c82d21ab", "c82d3028", "c82d3032", "c82d4028",
    "c82d6228", "c82d6528", "c82d9000", "c82de002", "d6200002", "d62011a7", "d62012a7", "d62013a7", "d62014a7",
    "d62015a7", "d62016a7", "d62018a7", "dd330100", "dd330200", "dd330300", "ec11e1a7", "f8211900",
};
// These share the vendor half 7e05 with several Switch keys, yet each Joy-Con side has a type of
// its own, so they are kept out of the Switch list.
constexpr const char* kJoyConLeftKeys[] = {
    "7e050620", "7e056720",
};
constexpr const char* kJoyConRightKeys[] = {
    "7e050720", "7e056620",
};

// One row of the build table. It only points at a key array, which must outlive it; the arrays
// here are namespace constants, so they do.
struct TypeKeys {
    EnumMember type;
    const char* const* keys;
    // Needed because the plain pointer no longer carries the array's length.
    size_t count;
};

// Taking the array by reference lets the compiler deduce N, so the count follows the list when
// keys are added or removed; kJoyConLeftKeys gives 2. A bare pointer would not compile here.
template <size_t N>
constexpr TypeKeys Keys(EnumMember type, const char* const (&keys)[N])
{
    return {type, keys, N};
}

// The members are set in this order, one type's keys after another.
constexpr TypeKeys kTable[] = {
    Keys(INPUT_GAMEPAD_TYPE::PS4, kPs4Keys),
    Keys(INPUT_GAMEPAD_TYPE::PS5, kPs5Keys),
    Keys(INPUT_GAMEPAD_TYPE::SWITCH, kSwitchKeys),
    Keys(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, kJoyConLeftKeys),
    Keys(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, kJoyConRightKeys),
};

} // namespace create_type_lookup

Value Script___InputCreateTypeLookup(Args)
{
    using namespace create_type_lookup;
    const Value st = statics([](const Value& s) { s[_struct] = undefined; });
    // The static starts undefined, so the first call falls through and builds; later calls leave
    // here. Callers share the struct, so a member changed by one would change the answer for the
    // others.
    if (is_struct(st[_struct])) return st[_struct];

    line(1);
    const Value lookup = Struct({});
    st[_struct] = lookup;
    for (const TypeKeys& row : kTable) {
        // The types are plain numbers in the table, as the constants compile.
        const Value type = static_cast<double>(row.type.n);
        // Setting a member that exists replaces its value, so if a key stood in two lists the
        // later row would win. For 4c05e60c in the second row, the member of that name gets the
        // PS5 number.
        for (size_t i = 0; i < row.count; ++i) variable_struct_set(lookup, Value::String(row.keys[i]), type);
    }
    return lookup;
}

} // namespace game
