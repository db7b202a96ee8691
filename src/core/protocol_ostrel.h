// The .tdr record: the byte image of one packed, little-endian structure, 37775 bytes.
// Nothing here has behaviour; a record is copied byte for byte. Every multi-byte field is
// stored as the instrument wrote it, so the host must be little-endian (checked below).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Protocol_Ostrel {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "The record is read as a raw byte image and needs a little-endian host"
#endif

typedef float float32_t;
static_assert(sizeof(float32_t) == 4, "float32_t must be IEEE binary32");
static_assert(sizeof(double) == 8, "double must be IEEE binary64");

enum CH_MODE_t : uint32_t {
    CH_OFF = 0,
    CH_ON = 1,
    CH_TDR = 2,
    CH_ARM = 3,
    CH_WAVE = 4,
    CH_MODE_PACK = 0xFFFFFFFF
};

enum CH_STATUS_t : uint32_t {
    CH_FAILED = 0,
    CH_PASSED = 1,
    CH_SKIPPED = 2,
    CH_SKIPPED_VOLT = 3,
    CH_FAILED_BREAK = 4,
    CH_PACK = 0xFFFFFFFF
};

#pragma pack(push, 1)

struct DEV_NAME_t
{
    uint16_t type;
    uint16_t len_samples;
    uint8_t bytes_in_sample;
    uint32_t sn;
};

struct DEV_VER_t
{
    uint32_t altera_version;
    uint32_t proc_version;
};

struct CH_PARAMS_t
{
    uint8_t calibrate;
    uint16_t sample_selection;
    float32_t sample_minstep; // ns per sample
    uint32_t delay; // index of the first stored sample, in samples
    float32_t scale;
    uint32_t pulse_width;
    uint16_t pulse_amplitude;
    uint16_t average;
    uint16_t gain;
    uint16_t impedance;
    float32_t KU; // velocity factor
    uint32_t shiftX; // samples
    int16_t shiftY; // level units
    uint8_t diff_mode;
    uint8_t LF_filter_level;
    int16_t wave_threshold;
    float32_t arm_sync_timeout;
    uint8_t arm_trig;
    uint8_t mim_num;
    uint32_t att_comp_origin;
    uint32_t gain_comp_origin;
    uint16_t gain_calibr;
    uint32_t interval_left;
    uint32_t interval_right;
    float32_t curve_Zo;
    float32_t curve_beta;
    uint8_t reserve[64];
};

// Each byte holds two BCD digits.
struct RTC_TimeTypeDef
{
    uint8_t RTC_Hours;
    uint8_t RTC_Minutes;
    uint8_t RTC_Seconds;
    uint8_t RTC_H12;
};

struct RTC_DateTypeDef
{
    uint8_t RTC_WeekDay;
    uint8_t RTC_Month;
    uint8_t RTC_Date;
    uint8_t RTC_Year; // within the century: the year is 2000 + this value
};

struct CURSOR_t
{
    uint8_t state;
    uint16_t position_pixel;
    double position_ns;
    // Pointers on the instrument; opaque 8-byte fields here so the entry is 27 bytes everywhere.
    uint8_t bm_state_active[8];
    uint8_t bm_state_passive[8];
};

struct CH_t
{
    uint8_t id;
    CH_MODE_t mode;
    CH_PARAMS_t params;
    CH_STATUS_t status;
    float32_t vext;
    uint32_t fault_distance;
    RTC_TimeTypeDef test_time;
    RTC_DateTypeDef test_date;
    uint8_t id_cursor;
    CURSOR_t cursor[3];
};

struct CABLE_MARK_t
{
    uint8_t id;
    uint32_t distance_smpl;
    float32_t KU_left;
    char note[64];
};

struct EXT_PARAMS_t
{
    float32_t insulation_resistance;
    float32_t loop_resistance;
    float32_t capacity;
    float32_t breakdown_voltage;
    float32_t measured_cable_length;
    float32_t real_cable_length;
    char note[1024];
    uint8_t reserve[64];
};

struct EXT_SITE_t
{
    uint32_t id_site;
    uint32_t id_nodeA;
    uint32_t id_nodeB;
    uint32_t id_cable;
    uint8_t id_pair;
    uint8_t reserve[2048];
};

struct TDR_FILE_t
{
    DEV_NAME_t name;
    DEV_VER_t ver;
    CH_t ch;
    int8_t samples[32000];
    CABLE_MARK_t mark[32];
    EXT_PARAMS_t ext_params;
    EXT_SITE_t ext_nodes;
    uint8_t crc;
};

#pragma pack(pop)

static_assert(sizeof(CH_MODE_t) == 4 && sizeof(CH_STATUS_t) == 4, "enumerations are 4 bytes");
static_assert(sizeof(DEV_NAME_t) == 9, "DEV_NAME_t");
static_assert(sizeof(DEV_VER_t) == 8, "DEV_VER_t");
static_assert(sizeof(CH_PARAMS_t) == 137, "CH_PARAMS_t");
static_assert(sizeof(RTC_TimeTypeDef) == 4 && sizeof(RTC_DateTypeDef) == 4, "RTC blocks");
static_assert(sizeof(CURSOR_t) == 27, "CURSOR_t");
static_assert(sizeof(CH_t) == 244, "CH_t");
static_assert(sizeof(CABLE_MARK_t) == 73, "CABLE_MARK_t");
static_assert(sizeof(EXT_PARAMS_t) == 1112, "EXT_PARAMS_t");
static_assert(sizeof(EXT_SITE_t) == 2065, "EXT_SITE_t");
static_assert(sizeof(TDR_FILE_t) == 37775, "TDR_FILE_t is the whole file");

// Block offsets from the start of the file.
static_assert(offsetof(TDR_FILE_t, name) == 0, "name");
static_assert(offsetof(TDR_FILE_t, ver) == 9, "ver");
static_assert(offsetof(TDR_FILE_t, ch) == 17, "ch");
static_assert(offsetof(TDR_FILE_t, samples) == 261, "samples");
static_assert(offsetof(TDR_FILE_t, mark) == 32261, "mark");
static_assert(offsetof(TDR_FILE_t, ext_params) == 34597, "ext_params");
static_assert(offsetof(TDR_FILE_t, ext_nodes) == 35709, "ext_nodes");
static_assert(offsetof(TDR_FILE_t, crc) == 37774, "crc");

// Offsets of the fields the viewer interprets (file offset = 17 + 5 + offset in params).
constexpr std::size_t kParamsOffset = 17 + offsetof(CH_t, params);
static_assert(kParamsOffset == 22, "params");
static_assert(kParamsOffset + offsetof(CH_PARAMS_t, sample_minstep) == 25, "sample_minstep");
static_assert(kParamsOffset + offsetof(CH_PARAMS_t, delay) == 29, "delay");
static_assert(kParamsOffset + offsetof(CH_PARAMS_t, pulse_width) == 37, "pulse_width");
static_assert(kParamsOffset + offsetof(CH_PARAMS_t, pulse_amplitude) == 41, "pulse_amplitude");
static_assert(kParamsOffset + offsetof(CH_PARAMS_t, average) == 43, "average");
static_assert(kParamsOffset + offsetof(CH_PARAMS_t, gain) == 45, "gain");
static_assert(kParamsOffset + offsetof(CH_PARAMS_t, impedance) == 47, "impedance");
static_assert(kParamsOffset + offsetof(CH_PARAMS_t, KU) == 49, "KU");
static_assert(kParamsOffset + offsetof(CH_PARAMS_t, shiftX) == 53, "shiftX");
static_assert(kParamsOffset + offsetof(CH_PARAMS_t, shiftY) == 57, "shiftY");
static_assert(kParamsOffset + offsetof(CH_PARAMS_t, curve_beta) == 91, "curve_beta");
static_assert(kParamsOffset + offsetof(CH_PARAMS_t, reserve) == 95, "params reserve");
static_assert(17 + offsetof(CH_t, status) == 159, "status");
static_assert(17 + offsetof(CH_t, vext) == 163, "vext");
static_assert(17 + offsetof(CH_t, test_time) == 171, "test_time");
static_assert(17 + offsetof(CH_t, test_date) == 175, "test_date");
static_assert(17 + offsetof(CH_t, id_cursor) == 179, "id_cursor");
static_assert(17 + offsetof(CH_t, cursor) == 180, "cursor");
static_assert(offsetof(TDR_FILE_t, mark) + 31 * sizeof(CABLE_MARK_t) == 34524, "last mark");
static_assert(offsetof(TDR_FILE_t, ext_params) + offsetof(EXT_PARAMS_t, note) == 34621, "note");
static_assert(offsetof(TDR_FILE_t, ext_nodes) + offsetof(EXT_SITE_t, id_pair) == 35725, "id_pair");

} // namespace Protocol_Ostrel
