/**
 * Keeps a running total. TODO: make it thread-safe
 * Contact: someone@example.com
 * @author Someone
 * @see Counter#increment(int, String)
 */
// FIXME: the line comment ends here
int a = 1; /* block comment, NOTE: not a doc comment
   still inside */ int b = 2;
// you should just like these words, they are not tags XXX: but this is
