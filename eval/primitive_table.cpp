// The PrimitiveTable. An entry's index names the primitive in workspace images;
// the order never changes.
#include "eval/handlers.h"
#include "eval/primitives.h"

namespace koral {

namespace {
// Short aliases keep each row on one line. F rows are the forms whose handlers take their argument
// forms unevaluated and call evalForm themselves, as the iteration forms do.
constexpr int S = KIND_SUBR;
constexpr int F = KIND_FSUBR;
// MV is or'ed onto S or F. Each iteration form has an MV row, and its handler sets the value count
// itself with setSingleValue or leaves a return's values in place.
constexpr int MV = KIND_MV;
// NI rows keep an unimplemented primitive's index, name and kind in place, so that no later index
// shifts.
constexpr Handler NI = primNotImplemented;
}  // namespace

// Position in the array is the index, and the trailing comments number each row. Inserting or
// removing a row renumbers every row after it. Rows 0 to 16 have no name: 0 to 7 hold the reader
// macro handlers, and 8 to 16 are placeholders. A handler can serve more than one row: QUOTE and
// IDENTITY share one, and so do SORT and STABLE-SORT. Each per-file primitiveRows table repeats
// the index, name and kind of its rows here; for example, 134 DOLIST is F | MV in both. The final
// all-null row ends the table and is not a primitive.
const PrimitiveEntry primitiveTable[] = {
    {nullptr, S, readMacroDispatch},                                // 0
    {nullptr, S, readMacroQuote},                                   // 1
    {nullptr, S, readMacroString},                                  // 2
    {nullptr, S, readMacroBackquote},                               // 3
    {nullptr, S, readMacroComma},                                   // 4
    {nullptr, S, readMacroList},                                    // 5
    {nullptr, S, readMacroCloseParen},                              // 6
    {nullptr, S, readMacroComment},                                 // 7
    {nullptr, S, NI},                                               // 8
    {nullptr, S, NI},                                               // 9
    {nullptr, S, NI},                                               // 10
    {nullptr, S, NI},                                               // 11
    {nullptr, S, NI},                                               // 12
    {nullptr, S, NI},                                               // 13
    {nullptr, S, NI},                                               // 14
    {nullptr, S, NI},                                               // 15
    {nullptr, S, NI},                                               // 16
    {"EVAL", S | MV, primEval},                                     // 17
    {"APPLY", S | MV, primApply},                                   // 18
    {"FUNCALL", S | MV, primFuncall},                               // 19
    {"QUOTE", F, primQuote},                                        // 20
    {"IDENTITY", S, primQuote},                                     // 21
    {"FUNCTION", F, primFunction},                                  // 22
    {"COMPLEMENT", S, primComplement},                              // 23
    {"BACKQUOTE", F, primBackquote},                                // 24
    {"LAMBDA", F, primLambda},                                      // 25
    {"SET", S, primSet},                                            // 26
    {"SETQ", F, primSetq},                                          // 27
    {"SETF", F, primSetf},                                          // 28
    {"DEFUN", F, primDefun},                                        // 29
    {"DEFMACRO", F, primDefmacro},                                  // 30
    {"GENSYM", S, primGensym},                                      // 31
    {"MAKE-SYMBOL", S, primMakeSymbol},                             // 32
    {"INTERN", S | MV, primIntern},                                 // 33
    {"SYMBOL-NAME", S, primSymbolName},                             // 34
    {"SYMBOL-VALUE", S, primSymbolValue},                           // 35
    {"SYMBOL-PLIST", S, primSymbolPlist},                           // 36
    {"GET", S, primGet},                                            // 37
    {"GETF", S, primGetf},                                          // 38
    {"PUTPROP", S, primPutprop},                                    // 39
    {"REMPROP", S, primRemprop},                                    // 40
    {"HASH", S, primHash},                                          // 41
    {"MAKE-ARRAY", S, NI},                                          // 42
    {"AREF", S, NI},                                                // 43
    {"CAR", S, primCar},                                            // 44
    {"CDR", S, primCdr},                                            // 45
    {"CAAR", S, primCaar},                                          // 46
    {"CADR", S, primCadr},                                          // 47
    {"CDAR", S, primCdar},                                          // 48
    {"CDDR", S, primCddr},                                          // 49
    {"CAAAR", S, primCaaar},                                        // 50
    {"CAADR", S, primCaadr},                                        // 51
    {"CADAR", S, primCadar},                                        // 52
    {"CADDR", S, primCaddr},                                        // 53
    {"CDAAR", S, primCdaar},                                        // 54
    {"CDADR", S, primCdadr},                                        // 55
    {"CDDAR", S, primCddar},                                        // 56
    {"CDDDR", S, primCdddr},                                        // 57
    {"CAAAAR", S, primCaaaar},                                      // 58
    {"CAAADR", S, primCaaadr},                                      // 59
    {"CAADAR", S, primCaadar},                                      // 60
    {"CAADDR", S, primCaaddr},                                      // 61
    {"CADAAR", S, primCadaar},                                      // 62
    {"CADADR", S, primCadadr},                                      // 63
    {"CADDAR", S, primCaddar},                                      // 64
    {"CADDDR", S, primCadddr},                                      // 65
    {"CDAAAR", S, primCdaaar},                                      // 66
    {"CDAADR", S, primCdaadr},                                      // 67
    {"CDADAR", S, primCdadar},                                      // 68
    {"CDADDR", S, primCdaddr},                                      // 69
    {"CDDAAR", S, primCddaar},                                      // 70
    {"CDDADR", S, primCddadr},                                      // 71
    {"CDDDAR", S, primCdddar},                                      // 72
    {"CDDDDR", S, primCddddr},                                      // 73
    {"CONS", S, primCons},                                          // 74
    {"LIST", S, primList},                                          // 75
    {"LIST*", S, primListStar},                                     // 76
    {"APPEND", S, primAppend},                                      // 77
    {"REVERSE", S, primReverse},                                    // 78
    {"LAST", S, primLast},                                          // 79
    {"NTH", S, primNth},                                            // 80
    {"NTHCDR", S, primNthcdr},                                      // 81
    {"MEMBER", S, primMember},                                      // 82
    {"ASSOC", S, primAssoc},                                        // 83
    {"SUBST", S, primSubst},                                        // 84
    {"SUBLIS", S, primSublis},                                      // 85
    {"NSUBST", S, primNsubst},                                      // 86
    {"NSUBST-IF", S, primNsubstIf},                                 // 87
    {"NSUBST-IF-NOT", S, primNsubstIfNot},                          // 88
    {"NSUBLIS", S, primNsublis},                                    // 89
    {"REMOVE", S, primRemove},                                      // 90
    {"LENGTH", S, primLength},                                      // 91
    {"LIST-LENGTH", S, primListLength},                             // 92
    {"MAPC", S, primMapc},                                          // 93
    {"MAPCAR", S, primMapcar},                                      // 94
    {"MAPL", S, primMapl},                                          // 95
    {"MAPLIST", S, primMaplist},                                    // 96
    {"MAPCAN", S, primMapcan},                                      // 97
    {"MAPCON", S, primMapcon},                                      // 98
    {"RPLACA", S, primRplaca},                                      // 99
    {"RPLACD", S, primRplacd},                                      // 100
    {"NCONC", S, primNconc},                                        // 101
    {"DELETE", S, primDelete},                                      // 102
    {"ATOM", S, primAtom},                                          // 103
    {"SYMBOLP", S, primSymbolp},                                    // 104
    {"NUMBERP", S, primNumberp},                                    // 105
    {"BOUNDP", S, primBoundp},                                      // 106
    {"NULL", S, primNull},                                          // 107
    {"LISTP", S, primListp},                                        // 108
    {"CONSP", S, primConsp},                                        // 109
    {"MINUSP", S, primMinusp},                                      // 110
    {"ZEROP", S, primZerop},                                        // 111
    {"PLUSP", S, primPlusp},                                        // 112
    {"EVENP", S, primEvenp},                                        // 113
    {"ODDP", S, primOddp},                                          // 114
    {"EQ", S, primEq},                                              // 115
    {"EQL", S, primEql},                                            // 116
    {"EQUAL", S, primEqual},                                        // 117
    {"COND", F | MV, primCond},                                     // 118
    {"CASE", F | MV, primCase},                                     // 119
    {"AND", F | MV, primAnd},                                       // 120
    {"OR", F | MV, primOr},                                         // 121
    {"LET", F | MV, primLet},                                       // 122
    {"LET*", F | MV, primLetStar},                                  // 123
    {"IF", F | MV, primIf},                                         // 124
    {"PROG", F | MV, primProg},                                     // 125
    {"PROG*", F | MV, primProgStar},                                // 126
    {"PROG1", F, primProg1},                                        // 127
    {"PROG2", F, primProg2},                                        // 128
    {"PROGN", F | MV, primProgn},                                   // 129
    {"GO", F, primGo},                                              // 130
    {"RETURN", F, primReturn},                                      // 131
    {"DO", F | MV, primDo},                                         // 132
    {"DO*", F | MV, primDoStar},                                    // 133
    {"DOLIST", F | MV, primDolist},                                 // 134
    {"DOTIMES", F | MV, primDotimes},                               // 135
    {"CATCH", F | MV, primCatch},                                   // 136
    {"THROW", F, primThrow},                                        // 137
    {"ERROR", S, primError},                                        // 138
    {"CERROR", S, primCerror},                                      // 139
    {"BREAK", S, primBreak},                                        // 140
    {"CLEAN-UP", S, primCleanUp},                                   // 141
    {"TOP-LEVEL", S, primTopLevel},                                 // 142
    {"CONTINUE", S, primContinue},                                  // 143
    {"ERRSET", F, primErrset},                                      // 144
    {"BAKTRACE", S, primBaktrace},                                  // 145
    {"EVALHOOK", S | MV, primEvalhook},                             // 146
    {"TRUNCATE", S | MV, primTruncate},                             // 147
    {"FLOAT", S, primFloat},                                        // 148
    {"+", S, primAdd},                                              // 149
    {"-", S, primSubtract},                                         // 150
    {"*", S, primMultiply},                                         // 151
    {"/", S, primDivide},                                           // 152
    {"1+", S, primOnePlus},                                         // 153
    {"1-", S, primOneMinus},                                        // 154
    {"REM", S, primRem},                                            // 155
    {"MIN", S, primMin},                                            // 156
    {"MAX", S, primMax},                                            // 157
    {"ABS", S, primAbs},                                            // 158
    {"SIN", S, primSin},                                            // 159
    {"COS", S, primCos},                                            // 160
    {"TAN", S, primTan},                                            // 161
    {"EXPT", S, primExpt},                                          // 162
    {"EXP", S, primExp},                                            // 163
    {"SQRT", S, primSqrt},                                          // 164
    {"RANDOM", S, primRandom},                                      // 165
    {"LOGAND", S, primLogand},                                      // 166
    {"LOGIOR", S, primLogior},                                      // 167
    {"LOGXOR", S, primLogxor},                                      // 168
    {"LOGNOT", S, primLognot},                                      // 169
    {"LOGEQV", S, primLogeqv},                                      // 170
    {"LOGNAND", S, primLognand},                                    // 171
    {"LOGNOR", S, primLognor},                                      // 172
    {"LOGANDC1", S, primLogandc1},                                  // 173
    {"LOGANDC2", S, primLogandc2},                                  // 174
    {"LOGORC1", S, primLogorc1},                                    // 175
    {"LOGORC2", S, primLogorc2},                                    // 176
    {"LOGTEST", S, primLogtest},                                    // 177
    {"LOGBITP", S, primLogbitp},                                    // 178
    {"LOGCOUNT", S, primLogcount},                                  // 179
    {"INTEGER-LENGTH", S, primIntegerLength},                       // 180
    {"ASH", S, primAsh},                                            // 181
    {"<", S, primLess},                                             // 182
    {"<=", S, primLessOrEqual},                                     // 183
    {"=", S, primNumEqual},                                         // 184
    {"/=", S, primNumNotEqual},                                     // 185
    {">=", S, primGreaterOrEqual},                                  // 186
    {">", S, primGreater},                                          // 187
    {"CONCATENATE", S, primConcatenate},                            // 188
    {"SUBSEQ", S, primSubseq},                                      // 189
    {"STRING", S, primString},                                      // 190
    {"CHAR", S, primChar},                                          // 191
    {"READ", S, primRead},                                          // 192
    {"PRINT", S, primPrint},                                        // 193
    {"PRIN1", S, primPrin1},                                        // 194
    {"PRINC", S, primPrinc},                                        // 195
    {"TERPRI", S, primTerpri},                                      // 196
    {"FLATSIZE", S, primFlatsize},                                  // 197
    {"FLATC", S, primFlatc},                                        // 198
    {"OPEN", S, NI},                                                // 199
    {"FORMAT", S, primFormat},                                      // 200
    {"CLOSE", S, primClose},                                        // 201
    {"READ-CHAR", S, primReadChar},                                 // 202
    {"PEEK-CHAR", S, primPeekChar},                                 // 203
    {"WRITE-CHAR", S, primWriteChar},                               // 204
    {"READ-LINE", S, primReadLine},                                 // 205
    {"LOAD", S, primLoad},                                          // 206
    {"DRIBBLE", S, NI},                                             // 207
    {"GC", S, primGc},                                              // 208
    {"EXPAND", S, primExpand},                                      // 209
    {"ALLOC", S, primAlloc},                                        // 210
    {"ROOM", S, primRoom},                                          // 211
    {"SAVE", S, NI},                                                // 212
    {"RESTORE", S, NI},                                             // 213
    {"TYPE-OF", S, primTypeOf},                                     // 214
    {"EXIT", S, primExit},                                          // 215
    {"PEEK", S, primPeek},                                          // 216
    {"POKE", S, primPoke},                                          // 217
    {"ADDRESS-OF", S, primAddressOf},                               // 218
    {"VECTOR", S, primVector},                                      // 219
    {"BLOCK", F | MV, primBlock},                                   // 220
    {"RETURN-FROM", F, primReturnFrom},                             // 221
    {"TAGBODY", F, primTagbody},                                    // 222
    {"PSETQ", F, primPsetq},                                        // 223
    {"PSETF", F, primPsetf},                                        // 224
    {"FLET", F | MV, primFlet},                                     // 225
    {"LABELS", F | MV, primLabels},                                 // 226
    {"MACROLET", F | MV, primMacrolet},                             // 227
    {"UNWIND-PROTECT", F | MV, primUnwindProtect},                  // 228
    {"PPRINT", S | MV, primPprint},                                 // 229
    {"STRING<", S, primStringLt},                                   // 230
    {"STRING<=", S, primStringLe},                                  // 231
    {"STRING=", S, primStringEq},                                   // 232
    {"STRING/=", S, primStringNe},                                  // 233
    {"STRING>=", S, primStringGe},                                  // 234
    {"STRING>", S, primStringGt},                                   // 235
    {"STRING-LESSP", S, primStringLessp},                           // 236
    {"STRING-NOT-GREATERP", S, primStringNotGreaterp},              // 237
    {"STRING-EQUAL", S, primStringEqual},                           // 238
    {"STRING-NOT-EQUAL", S, primStringNotEqual},                    // 239
    {"STRING-NOT-LESSP", S, primStringNotLessp},                    // 240
    {"STRING-GREATERP", S, primStringGreaterp},                     // 241
    {"INTEGERP", S, primIntegerp},                                  // 242
    {"FLOATP", S, primFloatp},                                      // 243
    {"STRINGP", S, primStringp},                                    // 244
    {"ARRAYP", S, primArrayp},                                      // 245
    {"STREAMP", S, primStreamp},                                    // 246
    {"OBJECTP", S, primObjectp},                                    // 247
    {"STRING-UPCASE", S, primStringUpcase},                         // 248
    {"STRING-DOWNCASE", S, primStringDowncase},                     // 249
    {"STRING-CAPITALIZE", S, primStringCapitalize},                 // 250
    {"NSTRING-UPCASE", S, primNstringUpcase},                       // 251
    {"NSTRING-DOWNCASE", S, primNstringDowncase},                   // 252
    {"NSTRING-CAPITALIZE", S, primNstringCapitalize},               // 253
    {"STRING-TRIM", S, primStringTrim},                             // 254
    {"STRING-LEFT-TRIM", S, primStringLeftTrim},                    // 255
    {"STRING-RIGHT-TRIM", S, primStringRightTrim},                  // 256
    {"WHEN", F | MV, primWhen},                                     // 257
    {"UNLESS", F | MV, primUnless},                                 // 258
    {"LOOP", F | MV, primLoop},                                     // 259
    {"SYMBOL-FUNCTION", S, primSymbolFunction},                     // 260
    {"FBOUNDP", S, primFboundp},                                    // 261
    {"SEND", S | MV, NI},                                           // 262
    {"SEND-SUPER", S | MV, NI},                                     // 263
    {"PROGV", F | MV, primProgv},                                   // 264
    {"CHARACTERP", S, primCharacterp},                              // 265
    {"CHAR-INT", S, primCharInt},                                   // 266
    {"INT-CHAR", S, primIntChar},                                   // 267
    {"READ-BYTE", S, NI},                                           // 268
    {"WRITE-BYTE", S, NI},                                          // 269
    {"MAKE-STRING-INPUT-STREAM", S, primMakeStringInputStream},     // 270
    {"MAKE-STRING-OUTPUT-STREAM", S, primMakeStringOutputStream},   // 271
    {"GET-OUTPUT-STREAM-STRING", S, primGetOutputStreamString},     // 272
    {"GET-OUTPUT-STREAM-LIST", S, primGetOutputStreamList},         // 273
    {"GCD", S, primGcd},                                            // 274
    {"GET-LAMBDA-EXPRESSION", S | MV, primGetLambdaExpression},     // 275
    {"MACROEXPAND", S | MV, primMacroexpand},                       // 276
    {"MACROEXPAND-1", S | MV, primMacroexpand1},                    // 277
    {"CHAR<", S, primCharLt},                                       // 278
    {"CHAR<=", S, primCharLe},                                      // 279
    {"CHAR=", S, primCharEq},                                       // 280
    {"CHAR/=", S, primCharNe},                                      // 281
    {"CHAR>=", S, primCharGe},                                      // 282
    {"CHAR>", S, primCharGt},                                       // 283
    {"CHAR-LESSP", S, primCharLessp},                               // 284
    {"CHAR-NOT-GREATERP", S, primCharNotGreaterp},                  // 285
    {"CHAR-EQUAL", S, primCharEqual},                               // 286
    {"CHAR-NOT-EQUAL", S, primCharNotEqual},                        // 287
    {"CHAR-NOT-LESSP", S, primCharNotLessp},                        // 288
    {"CHAR-GREATERP", S, primCharGreaterp},                         // 289
    {"UPPER-CASE-P", S, primUpperCaseP},                            // 290
    {"LOWER-CASE-P", S, primLowerCaseP},                            // 291
    {"BOTH-CASE-P", S, primBothCaseP},                              // 292
    {"DIGIT-CHAR-P", S, primDigitCharP},                            // 293
    {"ALPHANUMERICP", S, primAlphanumericp},                        // 294
    {"ALPHA-CHAR-P", S, primAlphaCharP},                            // 295
    {"CHAR-UPCASE", S, primCharUpcase},                             // 296
    {"CHAR-DOWNCASE", S, primCharDowncase},                         // 297
    {"DIGIT-CHAR", S, primDigitChar},                               // 298
    {"CHAR-CODE", S, primCharCode},                                 // 299
    {"CODE-CHAR", S, primCodeChar},                                 // 300
    {"ENDP", S, primEndp},                                          // 301
    {"REMOVE-IF", S, primRemoveIf},                                 // 302
    {"REMOVE-IF-NOT", S, primRemoveIfNot},                          // 303
    {"DELETE-IF", S, primDeleteIf},                                 // 304
    {"DELETE-IF-NOT", S, primDeleteIfNot},                          // 305
    {"TRACE", F, primTrace},                                        // 306
    {"UNTRACE", F, primUntrace},                                    // 307
    {"SORT", S, primSort},                                          // 308
    {"STABLE-SORT", S, primSort},                                   // 309
    {"SUBSTITUTE", S, primSubstitute},                              // 310
    {"SUBSTITUTE-IF", S, primSubstituteIf},                         // 311
    {"SUBSTITUTE-IF-NOT", S, primSubstituteIfNot},                  // 312
    {"NSUBSTITUTE", S, primNsubstitute},                            // 313
    {"NSUBSTITUTE-IF", S, primNsubstituteIf},                       // 314
    {"NSUBSTITUTE-IF-NOT", S, primNsubstituteIfNot},                // 315
    {"GENERIC", S, NI},                                             // 316
    {"TIME", F | MV, primTime},                                     // 317
    {"GET-INTERNAL-RUN-TIME", S, primGetInternalRunTime},           // 318
    {"GET-INTERNAL-REAL-TIME", S, primGetInternalRealTime},         // 319
    {"COUNT", S, primCount},                                        // 320
    {"FIND", S, primFind},                                          // 321
    {"POSITION", S, primPosition},                                  // 322
    {"COUNT-IF", S, primCountIf},                                   // 323
    {"FIND-IF", S, primFindIf},                                     // 324
    {"POSITION-IF", S, primPositionIf},                             // 325
    {"COUNT-IF-NOT", S, primCountIfNot},                            // 326
    {"FIND-IF-NOT", S, primFindIfNot},                              // 327
    {"POSITION-IF-NOT", S, primPositionIfNot},                      // 328
    {"COERCE", S, NI},                                              // 329
    {"ELT", S, primElt},                                            // 330
    {"SEARCH", S, primSearch},                                      // 331
    {"MAP", S, primMap},                                            // 332
    {"MAP-INTO", S, primMapInto},                                   // 333
    {"SOME", S, primSome},                                          // 334
    {"EVERY", S, primEvery},                                        // 335
    {"NOTANY", S, primNotany},                                      // 336
    {"NOTEVERY", S, primNotevery},                                  // 337
    {"FILE-POSITION", S, NI},                                       // 338
    {"FILE-LENGTH", S, NI},                                         // 339
    {"FRESH-LINE", S, primFreshLine},                               // 340
    {"OPEN-STREAM-P", S, primOpenStreamP},                          // 341
    {"INPUT-STREAM-P", S, primInputStreamP},                        // 342
    {"OUTPUT-STREAM-P", S, primOutputStreamP},                      // 343
    {"TRUENAME", S, NI},                                            // 344
    {"DELETE-FILE", S, NI},                                         // 345
    {"DEFSTRUCT", F, NI},                                           // 346
    {"%STRUCT-TYPE-P", S, NI},                                      // 347
    {"%MAKE-STRUCT", S, NI},                                        // 348
    {"%COPY-STRUCT", S, NI},                                        // 349
    {"%STRUCT-REF", S, NI},                                         // 350
    {"%STRUCT-SET", S, NI},                                         // 351
    {"ASIN", S, primAsin},                                          // 352
    {"ACOS", S, primAcos},                                          // 353
    {"ATAN", S, primAtan},                                          // 354
    {"APPLYHOOK", S | MV, primApplyhook},                           // 355
    {"NREVERSE", S, primNreverse},                                  // 356
    {"BUTLAST", S, primButlast},                                    // 357
    {"TYPEP", S, NI},                                               // 358
    {"REDUCE", S, primReduce},                                      // 359
    {"REMOVE-DUPLICATES", S, primRemoveDuplicates},                 // 360
    {"ADJOIN", S, primAdjoin},                                      // 361
    {"UNION", S, primUnion},                                        // 362
    {"INTERSECTION", S, primIntersection},                          // 363
    {"SET-DIFFERENCE", S, primSetDifference},                       // 364
    {"SUBSETP", S, primSubsetp},                                    // 365
    {"GETHASH", S | MV, NI},                                        // 366
    {"REMHASH", S, NI},                                             // 367
    {"MAKE-HASH-TABLE", S, NI},                                     // 368
    {"CLRHASH", S, NI},                                             // 369
    {"MAPHASH", S, NI},                                             // 370
    {"HASH-TABLE-COUNT", S, NI},                                    // 371
    {"COMPLEXP", S, primComplexp},                                  // 372
    {"COMPLEX", S, primComplex},                                    // 373
    {"CONJUGATE", S, primConjugate},                                // 374
    {"REALPART", S, primRealpart},                                  // 375
    {"IMAGPART", S, primImagpart},                                  // 376
    {"LOG", S, primLog},                                            // 377
    {"FLOOR", S | MV, primFloor},                                   // 378
    {"CEILING", S | MV, primCeiling},                               // 379
    {"ROUND", S | MV, primRound},                                   // 380
    {"PHASE", S, primPhase},                                        // 381
    {"LCM", S, primLcm},                                            // 382
    {"MOD", S, primMod},                                            // 383
    {"RATIONALP", S, primRationalp},                                // 384
    {"NUMERATOR", S, primNumerator},                                // 385
    {"DENOMINATOR", S, primDenominator},                            // 386
    {"RATIONAL", S, primRational},                                  // 387
    {"DEFCONSTANT", F, primDefconstant},                            // 388
    {"CONSTANTP", S, primConstantp},                                // 389
    {"DEFPARAMETER", F, primDefparameter},                          // 390
    {"DEFVAR", F, primDefvar},                                      // 391
    {"MAKUNBOUND", S, primMakunbound},                              // 392
    {"FMAKUNBOUND", S, primFmakunbound},                            // 393
    {"SPECIALP", S, primSpecialp},                                  // 394
    {"MARK-AS-SPECIAL", S, primMarkAsSpecial},                      // 395
    {"TOP-LEVEL-LOOP", S, primTopLevelLoop},                        // 396
    {"RESET-SYSTEM", S, primResetSystem},                           // 397
    {"MAKE-RANDOM-STATE", S, primMakeRandomState},                  // 398
    {"MAKE-PACKAGE", S, primMakePackage},                           // 399
    {"IN-PACKAGE", F, primInPackage},                               // 400
    {"EXPORT", S, primExport},                                      // 401
    {"UNEXPORT", S, primUnexport},                                  // 402
    {"IMPORT", S, primImport},                                      // 403
    {"SYMBOL-PACKAGE", S, primSymbolPackage},                       // 404
    {"USE-PACKAGE", S, primUsePackage},                             // 405
    {"UNUSE-PACKAGE", S, primUnusePackage},                         // 406
    {"PACKAGE-USE-LIST", S, primPackageUseList},                    // 407
    {"PACKAGE-USED-BY-LIST", S, primPackageUsedByList},             // 408
    {"PACKAGE-SHADOWING-SYMBOLS", S, primPackageShadowingSymbols},  // 409
    {"PACKAGE-NAME", S, primPackageName},                           // 410
    {"PACKAGE-NICKNAMES", S, primPackageNicknames},                 // 411
    {"PACKAGE-OBARRAY", S, primPackageObarray},                     // 412
    {"PACKAGE-VALID-P", S, primPackageValidP},                      // 413
    {"LIST-ALL-PACKAGES", S, primListAllPackages},                  // 414
    {"UNINTERN", S, primUnintern},                                  // 415
    {"SHADOW", S, primShadow},                                      // 416
    {"SHADOWING-IMPORT", S, primShadowingImport},                   // 417
    {"FIND-PACKAGE", S, primFindPackage},                           // 418
    {"FIND-SYMBOL", S | MV, primFindSymbol},                        // 419
    {"DELETE-PACKAGE", S, primDeletePackage},                       // 420
    {"RENAME-PACKAGE", S, primRenamePackage},                       // 421
    {"FIND-ALL-SYMBOLS", S, primFindAllSymbols},                    // 422
    {"GET-WORKING-DIRECTORY", S, primGetWorkingDirectory},          // 423
    {"SET-WORKING-DIRECTORY", S, primSetWorkingDirectory},          // 424
    {"VALUES", S | MV, primValues},                                 // 425
    {"MULTIPLE-VALUE-CALL", F | MV, primMultipleValueCall},         // 426
    {"MULTIPLE-VALUE-PROG1", F | MV, primMultipleValueProg1},       // 427
    {"NTH-VALUE", F, primNthValue},                                 // 428
    {"SYSTEM", S, primSystem},                                      // 429
    {"GET-KEY", S, primGetKey},                                     // 430
    {"CLS", S, NI},                                                 // 431
    {"GOTO-XY", S, NI},                                             // 432
    {"CLEOL", S, NI},                                               // 433
    {"MODE", S, NI},                                                // 434
    {"COLOR", S, NI},                                               // 435
    {"MOVE", S, NI},                                                // 436
    {"DRAW", S, NI},                                                // 437
    {"MOVEREL", S, NI},                                             // 438
    {"DRAWREL", S, NI},                                             // 439
    {"DRAW-OPEN-VIEW", S, NI},                                      // 440
    {"DRAW-PIXEL", S, NI},                                          // 441
    {"DRAW-LINE", S, NI},                                           // 442
    {"DRAW-ELLIPSE", S, NI},                                        // 443
    {"DRAW-FILL-RECT", S, NI},                                      // 444
    {"DRAW-FRAME-RECT", S, NI},                                     // 445
    {"DRAW-RECT", S, NI},                                           // 446
    {"DRAW-TEXT", S, NI},                                           // 447
    {"DRAW-SET-PEN", S, NI},                                        // 448
    {"DRAW-SET-FONT", S, NI},                                       // 449
    {"DRAW-CLEAR-VIEW", S, NI},                                     // 450
    {"DRAW-RGB", S, NI},                                            // 451
    {"DRAW-SET-TEXT-COLOR", S, NI},                                 // 452
    {nullptr, 0, nullptr},
};

// The all-null end row is not counted, so 454 elements give a count of 453, covering indices 0 to
// 452.
const int primitiveCount = sizeof(primitiveTable) / sizeof(primitiveTable[0]) - 1;

// With 453 primitives, this gives (453 + 1) * 12 + 1 = 5449. Adding or removing any row changes
// the number.
int imageFormatNumber() { return (primitiveCount + 1) * 12 + 1; }

}  // namespace koral
