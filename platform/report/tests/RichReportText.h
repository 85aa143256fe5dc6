#pragma once
// The pages of richReport() as the layout printed them when it laid out every page at once.
namespace reporttest {
inline constexpr const char* kRichReportText = R"txt(Proefdossier                                                       Afgedrukt op DD-MM-JJJJ
Rijke lijst
Nr        Omschrijving                          Bedrag
------------------------------------------------------------------------------------------
                                   Transport               0,00
4
  41000                                                  202,41
D0001     Lijn 1                                -20,81                -20,81
D0002     Lijn 2                                 58,38                 37,57
D0003     Lijn 3                                -62,44                -24,87
D0004     Lijn 4                                 16,75                 -8,12
D0005     Lijn 5                                 95,94                 87,82
D0006     Lijn 6                                -24,88                 62,94
D0007     Lijn 7                                 54,31                117,25
D0008     Lijn 8                                -66,51                 50,74
D0009     Lijn 9 met een omschrijving die te lang 12,68                63,42
          is voor een enkele regel in deze kolom
D0010     Lijn 10                                91,87                155,29
D0011     Lijn 11                               -28,95                126,34
D0012     Lijn 12                                50,24                176,58
D0013     Lijn 13                               -70,58                106,00
               14-01-2024          -35,29
               14-02-2024          -23,53
D0014     Lijn 14                                 8,61                114,61
D0015     Lijn 15                                87,80                202,41
                                         -------------
          Totaal rekening        15             202,41
  41100                                                  -34,43
D0016     Lijn 16                               -33,02                -33,02
D0017     Lijn 17                                46,17                 13,15
D0018     Lijn 18 met een omschrijving die te   -74,65                -61,50
          lang is voor een enkele regel in deze
          kolom
D0019     Lijn 19                                 4,54                -56,96
D0020     Lijn 20                                83,73                 26,77
D0021     Lijn 21                               -37,09                -10,32
D0022     Lijn 22                                42,10                 31,78
D0023     Lijn 23                               -78,72                -46,94
D0024     Lijn 24                                 0,47                -46,47
D0025     Lijn 25                                79,66                 33,19
D0026     Lijn 26                               -41,16                 -7,97
               27-01-2024          -20,58
               27-02-2024          -13,72
D0027     Lijn 27 met een omschrijving die te    38,03                 30,06
          lang is voor een enkele regel in deze
          kolom
D0028     Lijn 28                               -82,79                -52,73
D0029     Lijn 29                                -3,60                -56,33
D0030     Lijn 30                                75,59                 19,26
D0031     Lijn 31                               -45,23                -25,97
D0032     Lijn 32                                33,96                  7,99
D0033     Lijn 33                               -86,86                -78,87
D0034     Lijn 34                                -7,67                -86,54
D0035     Lijn 35                                71,52                -15,02
D0036     Lijn 36 met een omschrijving die te   -49,30                -64,32
          lang is voor een enkele regel in deze
          kolom
D0037     Lijn 37                                29,89                -34,43
------------------------------------------------------------------------------------------
                                   Over te dragen        167,98
                                                                           Pagina 1 van 10

Proefdossier                                                       Afgedrukt op DD-MM-JJJJ
Rijke lijst
Nr        Omschrijving                          Bedrag
------------------------------------------------------------------------------------------
                                   Transport             167,98
                                         -------------
          Totaal rekening        22             -34,43
  41200                                                  -87,31
D0038     Lijn 38                               -90,93                -90,93
D0039     Lijn 39                               -11,74               -102,67
               12-01-2024           -5,87
               12-02-2024           -3,91
D0040     Lijn 40                                67,45                -35,22
D0041     Lijn 41                               -53,37                -88,59
D0042     Lijn 42                                25,82                -62,77
D0043     Lijn 43                               -95,00               -157,77
D0044     Lijn 44                               -15,81               -173,58
D0045     Lijn 45 met een omschrijving die te    63,38               -110,20
          lang is voor een enkele regel in deze
          kolom
D0046     Lijn 46                               -57,44               -167,64
D0047     Lijn 47                                21,75               -145,89
D0048     Lijn 48                               -99,07               -244,96
D0049     Lijn 49                               -19,88               -264,84
D0050     Lijn 50                                59,31               -205,53
D0051     Lijn 51                               -61,51               -267,04
D0052     Lijn 52                                17,68               -249,36
               25-01-2024            8,84
               25-02-2024            5,89
D0053     Lijn 53                                96,87               -152,49
D0054     Lijn 54 met een omschrijving die te   -23,95               -176,44
          lang is voor een enkele regel in deze
          kolom
D0055     Lijn 55                                55,24               -121,20
D0056     Lijn 56                               -65,58               -186,78
D0057     Lijn 57                                13,61               -173,17
D0058     Lijn 58                                92,80                -80,37
D0059     Lijn 59                               -28,02               -108,39
D0060     Lijn 60                                51,17                -57,22
D0061     Lijn 61                               -69,65               -126,87
D0062     Lijn 62                                 9,54               -117,33
D0063     Lijn 63 met een omschrijving die te    88,73                -28,60
          lang is voor een enkele regel in deze
          kolom
D0064     Lijn 64                               -32,09                -60,69
D0065     Lijn 65                                47,10                -13,59
               10-01-2024           23,55
               10-02-2024           15,70
D0066     Lijn 66                               -73,72                -87,31
                                         -------------
          Totaal rekening        29             -87,31
  41300                                                 -115,89
D0067     Lijn 67                                 5,47                  5,47
D0068     Lijn 68                                84,66                 90,13
D0069     Lijn 69                               -36,16                 53,97
D0070     Lijn 70                                43,03                 97,00
D0071     Lijn 71                               -77,79                 19,21
------------------------------------------------------------------------------------------
                                   Over te dragen        101,28
                                                                           Pagina 2 van 10

Proefdossier                                                       Afgedrukt op DD-MM-JJJJ
Rijke lijst
Nr        Omschrijving                          Bedrag
------------------------------------------------------------------------------------------
                                   Transport             101,28
D0072     Lijn 72 met een omschrijving die te     1,40                 20,61
          lang is voor een enkele regel in deze
          kolom
D0073     Lijn 73                                80,59                101,20
D0074     Lijn 74                               -40,23                 60,97
D0075     Lijn 75                                38,96                 99,93
D0076     Lijn 76                               -81,86                 18,07
D0077     Lijn 77                                -2,67                 15,40
D0078     Lijn 78                                76,52                 91,92
               23-01-2024           38,26
               23-02-2024           25,51
D0079     Lijn 79                               -44,30                 47,62
D0080     Lijn 80                                34,89                 82,51
D0081     Lijn 81 met een omschrijving die te   -85,93                 -3,42
          lang is voor een enkele regel in deze
          kolom
D0082     Lijn 82                                -6,74                -10,16
D0083     Lijn 83                                72,45                 62,29
D0084     Lijn 84                               -48,37                 13,92
D0085     Lijn 85                                30,82                 44,74
D0086     Lijn 86                               -90,00                -45,26
D0087     Lijn 87                               -10,81                -56,07
D0088     Lijn 88                                68,38                 12,31
D0089     Lijn 89                               -52,44                -40,13
D0090     Lijn 90 met een omschrijving die te    26,75                -13,38
          lang is voor een enkele regel in deze
          kolom
D0091     Lijn 91                               -94,07               -107,45
               08-01-2024          -47,04
               08-02-2024          -31,36
D0092     Lijn 92                               -14,88               -122,33
D0093     Lijn 93                                64,31                -58,02
D0094     Lijn 94                               -56,51               -114,53
D0095     Lijn 95                                22,68                -91,85
D0096     Lijn 96                               -98,14               -189,99
D0097     Lijn 97                               -18,95               -208,94
D0098     Lijn 98                                60,24               -148,70
D0099     Lijn 99 met een omschrijving die te   -60,58               -209,28
          lang is voor een enkele regel in deze
          kolom
D0100     Lijn 100                               18,61               -190,67
D0101     Lijn 101                               97,80                -92,87
D0102     Lijn 102                              -23,02               -115,89
                                         -------------
          Totaal rekening        36            -115,89
                                         -------------
          Totaal klasse                         -35,22
------------------------------------------------------------------------------------------
                                   Over te dragen        -35,22
                                                                           Pagina 3 van 10

Proefdossier                                                       Afgedrukt op DD-MM-JJJJ
Rijke lijst
Nr        Omschrijving                          Bedrag
------------------------------------------------------------------------------------------
                                   Transport             -35,22
6
  61000                                                  124,15
D0103     Lijn 103                               56,17                 56,17
D0104     Lijn 104                              -64,65                 -8,48
               21-01-2024          -32,32
               21-02-2024          -21,55
D0105     Lijn 105                               14,54                  6,06
D0106     Lijn 106                               93,73                 99,79
D0107     Lijn 107                              -27,09                 72,70
D0108     Lijn 108 met een omschrijving die te   52,10                124,80
          lang is voor een enkele regel in deze
          kolom
D0109     Lijn 109                              -68,72                 56,08
D0110     Lijn 110                               10,47                 66,55
D0111     Lijn 111                               89,66                156,21
D0112     Lijn 112                              -31,16                125,05
D0113     Lijn 113                               48,03                173,08
D0114     Lijn 114                              -72,79                100,29
D0115     Lijn 115                                6,40                106,69
D0116     Lijn 116                               85,59                192,28
D0117     Lijn 117 met een omschrijving die te  -35,23                157,05
          lang is voor een enkele regel in deze
          kolom
               06-01-2024          -17,62
               06-02-2024          -11,74
D0118     Lijn 118                               43,96                201,01
D0119     Lijn 119                              -76,86                124,15
                                         -------------
          Totaal rekening        17             124,15
  61100                                                  -88,74
D0120     Lijn 120                                2,33                  2,33
D0121     Lijn 121                               81,52                 83,85
D0122     Lijn 122                              -39,30                 44,55
D0123     Lijn 123                               39,89                 84,44
D0124     Lijn 124                              -80,93                  3,51
D0125     Lijn 125                               -1,74                  1,77
D0126     Lijn 126 met een omschrijving die te   77,45                 79,22
          lang is voor een enkele regel in deze
          kolom
D0127     Lijn 127                              -43,37                 35,85
D0128     Lijn 128                               35,82                 71,67
D0129     Lijn 129                              -85,00                -13,33
D0130     Lijn 130                               -5,81                -19,14
               19-01-2024           -2,90
               19-02-2024           -1,94
D0131     Lijn 131                               73,38                 54,24
D0132     Lijn 132                              -47,44                  6,80
D0133     Lijn 133                               31,75                 38,55
D0134     Lijn 134                              -89,07                -50,52
D0135     Lijn 135 met een omschrijving die te   -9,88                -60,40
          lang is voor een enkele regel in deze
          kolom
------------------------------------------------------------------------------------------
                                   Over te dragen         97,84
                                                                           Pagina 4 van 10

Proefdossier                                                       Afgedrukt op DD-MM-JJJJ
Rijke lijst
Nr        Omschrijving                          Bedrag
------------------------------------------------------------------------------------------
                                   Transport              97,84
D0136     Lijn 136                               69,31                  8,91
D0137     Lijn 137                              -51,51                -42,60
D0138     Lijn 138                               27,68                -14,92
D0139     Lijn 139                              -93,14               -108,06
D0140     Lijn 140                              -13,95               -122,01
D0141     Lijn 141                               65,24                -56,77
D0142     Lijn 142                              -55,58               -112,35
D0143     Lijn 143                               23,61                -88,74
               04-01-2024           11,80
               04-02-2024            7,87
                                         -------------
          Totaal rekening        24             -88,74
  61200                                                  208,16
D0144     Lijn 144 met een omschrijving die te  -97,21                -97,21
          lang is voor een enkele regel in deze
          kolom
D0145     Lijn 145                              -18,02               -115,23
D0146     Lijn 146                               61,17                -54,06
D0147     Lijn 147                              -59,65               -113,71
D0148     Lijn 148                               19,54                -94,17
D0149     Lijn 149                               98,73                  4,56
D0150     Lijn 150                              -22,09                -17,53
D0151     Lijn 151                               57,10                 39,57
D0152     Lijn 152                              -63,72                -24,15
D0153     Lijn 153 met een omschrijving die te   15,47                 -8,68
          lang is voor een enkele regel in deze
          kolom
D0154     Lijn 154                               94,66                 85,98
D0155     Lijn 155                              -26,16                 59,82
D0156     Lijn 156                               53,03                112,85
               17-01-2024           26,52
               17-02-2024           17,68
D0157     Lijn 157                              -67,79                 45,06
D0158     Lijn 158                               11,40                 56,46
D0159     Lijn 159                               90,59                147,05
D0160     Lijn 160                              -30,23                116,82
D0161     Lijn 161                               48,96                165,78
D0162     Lijn 162 met een omschrijving die te  -71,86                 93,92
          lang is voor een enkele regel in deze
          kolom
D0163     Lijn 163                                7,33                101,25
D0164     Lijn 164                               86,52                187,77
D0165     Lijn 165                              -34,30                153,47
D0166     Lijn 166                               44,89                198,36
D0167     Lijn 167                              -75,93                122,43
D0168     Lijn 168                                3,26                125,69
D0169     Lijn 169                               82,45                208,14
               02-01-2024           41,22
               02-02-2024           27,48
D0170     Lijn 170                              -38,37                169,77
------------------------------------------------------------------------------------------
                                   Over te dragen        210,78
                                                                           Pagina 5 van 10

Proefdossier                                                       Afgedrukt op DD-MM-JJJJ
Rijke lijst
Nr        Omschrijving                          Bedrag
------------------------------------------------------------------------------------------
                                   Transport             210,78
D0171     Lijn 171 met een omschrijving die te   40,82                210,59
          lang is voor een enkele regel in deze
          kolom
D0172     Lijn 172                              -80,00                130,59
D0173     Lijn 173                               -0,81                129,78
D0174     Lijn 174                               78,38                208,16
                                         -------------
          Totaal rekening        31             208,16
                                         -------------
          Totaal klasse                         243,57
------------------------------------------------------------------------------------------
                                   Over te dragen        208,35
                                                                           Pagina 6 van 10

Proefdossier                                                       Afgedrukt op DD-MM-JJJJ
Rijke lijst
Nr        Omschrijving                          Bedrag
------------------------------------------------------------------------------------------
                                   Transport             208,35
7
  71000                                                 -248,43
D0175     Lijn 175                              -42,44                -42,44
D0176     Lijn 176                               36,75                 -5,69
D0177     Lijn 177                              -84,07                -89,76
D0178     Lijn 178                               -4,88                -94,64
D0179     Lijn 179                               74,31                -20,33
D0180     Lijn 180 met een omschrijving die te  -46,51                -66,84
          lang is voor een enkele regel in deze
          kolom
D0181     Lijn 181                               32,68                -34,16
D0182     Lijn 182                              -88,14               -122,30
               15-01-2024          -44,07
               15-02-2024          -29,38
D0183     Lijn 183                               -8,95               -131,25
D0184     Lijn 184                               70,24                -61,01
D0185     Lijn 185                              -50,58               -111,59
D0186     Lijn 186                               28,61                -82,98
D0187     Lijn 187                              -92,21               -175,19
D0188     Lijn 188                              -13,02               -188,21
D0189     Lijn 189 met een omschrijving die te   66,17               -122,04
          lang is voor een enkele regel in deze
          kolom
D0190     Lijn 190                              -54,65               -176,69
D0191     Lijn 191                               24,54               -152,15
D0192     Lijn 192                              -96,28               -248,43
                                         -------------
          Totaal rekening        18            -248,43
  71100                                                  328,60
D0193     Lijn 193                              -17,09                -17,09
D0194     Lijn 194                               62,10                 45,01
D0195     Lijn 195                              -58,72                -13,71
               28-01-2024          -29,36
               28-02-2024          -19,57
D0196     Lijn 196                               20,47                  6,76
D0197     Lijn 197                               99,66                106,42
D0198     Lijn 198 met een omschrijving die te  -21,16                 85,26
          lang is voor een enkele regel in deze
          kolom
D0199     Lijn 199                               58,03                143,29
D0200     Lijn 200                              -62,79                 80,50
D0201     Lijn 201                               16,40                 96,90
D0202     Lijn 202                               95,59                192,49
D0203     Lijn 203                              -25,23                167,26
D0204     Lijn 204                               53,96                221,22
D0205     Lijn 205                              -66,86                154,36
D0206     Lijn 206                               12,33                166,69
D0207     Lijn 207 met een omschrijving die te   91,52                258,21
          lang is voor een enkele regel in deze
          kolom
D0208     Lijn 208                              -29,30                228,91
               13-01-2024          -14,65
------------------------------------------------------------------------------------------
                                   Over te dragen        188,83
                                                                           Pagina 7 van 10

Proefdossier                                                       Afgedrukt op DD-MM-JJJJ
Rijke lijst
Nr        Omschrijving                          Bedrag
------------------------------------------------------------------------------------------
                                   Transport             188,83
               13-02-2024           -9,77
D0209     Lijn 209                               49,89                278,80
D0210     Lijn 210                              -70,93                207,87
D0211     Lijn 211                                8,26                216,13
D0212     Lijn 212                               87,45                303,58
D0213     Lijn 213                              -33,37                270,21
D0214     Lijn 214                               45,82                316,03
D0215     Lijn 215                              -75,00                241,03
D0216     Lijn 216 met een omschrijving die te    4,19                245,22
          lang is voor een enkele regel in deze
          kolom
D0217     Lijn 217                               83,38                328,60
                                         -------------
          Totaal rekening        25             328,60
  71200                                                 -321,76
D0218     Lijn 218                              -37,44                -37,44
D0219     Lijn 219                               41,75                  4,31
D0220     Lijn 220                              -79,07                -74,76
D0221     Lijn 221                                0,12                -74,64
               26-01-2024            0,06
               26-02-2024            0,04
D0222     Lijn 222                               79,31                  4,67
D0223     Lijn 223                              -41,51                -36,84
D0224     Lijn 224                               37,68                  0,84
D0225     Lijn 225 met een omschrijving die te  -83,14                -82,30
          lang is voor een enkele regel in deze
          kolom
D0226     Lijn 226                               -3,95                -86,25
D0227     Lijn 227                               75,24                -11,01
D0228     Lijn 228                              -45,58                -56,59
D0229     Lijn 229                               33,61                -22,98
D0230     Lijn 230                              -87,21               -110,19
D0231     Lijn 231                               -8,02               -118,21
D0232     Lijn 232                               71,17                -47,04
D0233     Lijn 233                              -49,65                -96,69
D0234     Lijn 234 met een omschrijving die te   29,54                -67,15
          lang is voor een enkele regel in deze
          kolom
               11-01-2024           14,77
               11-02-2024            9,85
D0235     Lijn 235                              -91,28               -158,43
D0236     Lijn 236                              -12,09               -170,52
D0237     Lijn 237                               67,10               -103,42
D0238     Lijn 238                              -53,72               -157,14
D0239     Lijn 239                               25,47               -131,67
D0240     Lijn 240                              -95,35               -227,02
D0241     Lijn 241                              -16,16               -243,18
D0242     Lijn 242                               63,03               -180,15
D0243     Lijn 243 met een omschrijving die te  -57,79               -237,94
          lang is voor een enkele regel in deze
          kolom
D0244     Lijn 244                               21,40               -216,54
D0245     Lijn 245                              -99,42               -315,96
------------------------------------------------------------------------------------------
                                   Over te dragen        -47,67
                                                                           Pagina 8 van 10

Proefdossier                                                       Afgedrukt op DD-MM-JJJJ
Rijke lijst
Nr        Omschrijving                          Bedrag
------------------------------------------------------------------------------------------
                                   Transport             -47,67
D0246     Lijn 246                              -20,23               -336,19
D0247     Lijn 247                               58,96               -277,23
               24-01-2024           29,48
               24-02-2024           19,65
D0248     Lijn 248                              -61,86               -339,09
D0249     Lijn 249                               17,33               -321,76
                                         -------------
          Totaal rekening        32            -321,76
  71300                                                   40,95
D0250     Lijn 250                               96,52                 96,52
D0251     Lijn 251                              -24,30                 72,22
D0252     Lijn 252 met een omschrijving die te   54,89                127,11
          lang is voor een enkele regel in deze
          kolom
D0253     Lijn 253                              -65,93                 61,18
D0254     Lijn 254                               13,26                 74,44
D0255     Lijn 255                               92,45                166,89
D0256     Lijn 256                              -28,37                138,52
D0257     Lijn 257                               50,82                189,34
D0258     Lijn 258                              -70,00                119,34
D0259     Lijn 259                                9,19                128,53
D0260     Lijn 260                               88,38                216,91
               09-01-2024           44,19
               09-02-2024           29,46
D0261     Lijn 261 met een omschrijving die te  -32,44                184,47
          lang is voor een enkele regel in deze
          kolom
D0262     Lijn 262                               46,75                231,22
D0263     Lijn 263                              -74,07                157,15
D0264     Lijn 264                                5,12                162,27
D0265     Lijn 265                               84,31                246,58
D0266     Lijn 266                              -36,51                210,07
D0267     Lijn 267                               42,68                252,75
D0268     Lijn 268                              -78,14                174,61
D0269     Lijn 269                                1,05                175,66
D0270     Lijn 270 met een omschrijving die te   80,24                255,90
          lang is voor een enkele regel in deze
          kolom
D0271     Lijn 271                              -40,58                215,32
D0272     Lijn 272                               38,61                253,93
D0273     Lijn 273                              -82,21                171,72
               22-01-2024          -41,10
               22-02-2024          -27,40
D0274     Lijn 274                               -3,02                168,70
D0275     Lijn 275                               76,17                244,87
D0276     Lijn 276                              -44,65                200,22
D0277     Lijn 277                               34,54                234,76
D0278     Lijn 278                              -86,28                148,48
D0279     Lijn 279 met een omschrijving die te   -7,09                141,39
          lang is voor een enkele regel in deze
          kolom
D0280     Lijn 280                               72,10                213,49
------------------------------------------------------------------------------------------
                                   Over te dragen        131,53
                                                                           Pagina 9 van 10

Proefdossier                                                       Afgedrukt op DD-MM-JJJJ
Rijke lijst
Nr        Omschrijving                          Bedrag
------------------------------------------------------------------------------------------
                                   Transport             131,53
D0281     Lijn 281                              -48,72                164,77
D0282     Lijn 282                               30,47                195,24
D0283     Lijn 283                              -90,35                104,89
D0284     Lijn 284                              -11,16                 93,73
D0285     Lijn 285                               68,03                161,76
D0286     Lijn 286                              -52,79                108,97
               07-01-2024          -26,40
               07-02-2024          -17,60
D0287     Lijn 287                               26,40                135,37
D0288     Lijn 288 met een omschrijving die te  -94,42                 40,95
          lang is voor een enkele regel in deze
          kolom
                                         -------------
          Totaal rekening        39              40,95
                                         -------------
          Totaal klasse                        -200,64
                                         -------------
Algemeen totaal                                   7,71
                                         -------------
                                         -------------
------------------------------------------------------------------------------------------
                                   Over te dragen          7,71
                                                                          Pagina 10 van 10
)txt";
} // namespace reporttest
