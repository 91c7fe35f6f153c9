/* pelmark: the link to the data server.
 *
 * Twenty plain C functions. Texts are NUL-terminated 8-bit GBK strings; every
 * function returning int gives 1 for success and 0 for failure, except
 * LoginResult, the two counts and GetChanelCmd. Output buffers are written
 * only on success. Nothing here throws or shows anything.
 */
#ifndef PELMARK_H
#define PELMARK_H

#include <stdint.h>

/* The soname: what a program loads at run time (libpelmark.so, the link
 * for building against the library, may not be installed). */
#define PELMARK_LIBRARY_NAME "libpelmark.so.0"

#define PELMARK_GPRS_BASE_INFO_SIZE 208 /* one device record */
#define PELMARK_USER_BASE_INFO_SIZE 72  /* one user record */
#define PELMARK_TABLE_SLOTS 800         /* slots 1..800 */
#define PELMARK_CHANEL_DATA_MAX 130048  /* data bytes of one channel command */
#define PELMARK_CHANEL_ANSWER_MAX (8 + 131052) /* GetChanelCmd buffer size */
#define PELMARK_CHANEL_DATA_OFFSET 40   /* answer data in the GetChanelCmd buffer */

#ifdef __cplusplus
extern "C" {
#endif

#if defined(PELMARK_BUILDING)
#define PELMARK_API __attribute__((visibility("default")))
#else
#define PELMARK_API
#endif

/* Session. serverAddress points to 4 bytes, first octet first. */
PELMARK_API int Start(const char* userName, const char* password, const char* clientId,
                      const unsigned char* serverAddress, int serverPort);
PELMARK_API void Terminate(void);
PELMARK_API int IsLogin(void);
PELMARK_API int LoginResult(void); /* 0 accepted or pending, 3 refused with 0x81, else server code */
PELMARK_API int IsBigUser(void);
PELMARK_API int GprsBaseInfoOk(void);
PELMARK_API int UserBaseInfoOk(void);
PELMARK_API int Logout(void);
PELMARK_API int GetLoginedUserLimit(int32_t* twoValues);
PELMARK_API int GetLastLoginTime(int32_t* twoValues);

/* Directory lookup: the 4 address bytes of the user's data server. */
PELMARK_API int GetServerIp(const char* userName, uint32_t* address);

/* Device and user tables (slot numbers 1..800). */
PELMARK_API int GprsBaseInfoNum(void);
PELMARK_API int GprsBaseInfoByIndex(int slot, unsigned char* record208);
PELMARK_API int GprsBaseInfoByGprs(const unsigned char* instrumentId8, unsigned char* record208);
PELMARK_API int UserBaseInfoNum(void);
PELMARK_API int UserBaseInfoByIndex(int slot, unsigned char* record72);
PELMARK_API int UserBaseInfoByName(const char* userName, unsigned char* record72);

/* Channel command mailbox. GetChanelCmd writes the answer length L (u32 LE),
 * the result (u32 LE) and the L payload bytes; it returns L + 8. */
PELMARK_API int SetChanelCmd(int code, const unsigned char* data, int length);
PELMARK_API int GetChanelCmd(int code, unsigned char* buffer);
PELMARK_API int ChanelCmdStat(int32_t* code, int32_t* sent, int32_t* answered);

#ifdef __cplusplus
}
#endif

/* Function types for binding the library at run time. */
typedef int (*PelmarkStartFn)(const char*, const char*, const char*, const unsigned char*, int);
typedef void (*PelmarkVoidFn)(void);
typedef int (*PelmarkIntFn)(void);
typedef int (*PelmarkPairFn)(int32_t*);
typedef int (*PelmarkServerIpFn)(const char*, uint32_t*);
typedef int (*PelmarkRecordByIndexFn)(int, unsigned char*);
typedef int (*PelmarkRecordByIdFn)(const unsigned char*, unsigned char*);
typedef int (*PelmarkRecordByNameFn)(const char*, unsigned char*);
typedef int (*PelmarkSetChanelFn)(int, const unsigned char*, int);
typedef int (*PelmarkGetChanelFn)(int, unsigned char*);
typedef int (*PelmarkChanelStatFn)(int32_t*, int32_t*, int32_t*);

#endif /* PELMARK_H */
