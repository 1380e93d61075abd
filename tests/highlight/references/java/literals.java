long big = 1_000_000L;
int hex = 0xFF_FF;
int bin = 0b1010_1010;
float f = 3.14f;
double d = 6.02e23;
double e = 1e-9d;
char c = '\n';
char q = '\'';
String s = "tab\there \"quoted\" \\ backslash";
String broken = "no closing quote
int after = 42;
# not java
boolean ok = true && !false;
Object o = null;
