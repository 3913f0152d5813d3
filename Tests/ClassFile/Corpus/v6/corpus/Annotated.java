package corpus;

@Marks.Everything(b = 7, c = '\u00e9', s = -5, i = 2147483647, j = -9223372036854775807L, f = -0.0f,
                  d = 1e300, z = false, str = "\u0000 zero \uD83D\uDE00", cls = int[][].class,
                  level = Marks.Level.LOW, inner = @Marks.Inner(numbers = {}), strings = {})
@Marks.Quiet(3)
public class Annotated {
    @Marks.Everything
    @Deprecated
    public static int counter;

    @Marks.Quiet(1)
    protected long quiet;

    @Marks.Everything(str = "ctor")
    public Annotated() {
    }

    @Marks.Everything(strings = {"x", "y", "z"})
    @Deprecated
    public int annotated(@Marks.Everything(i = 1) int a, long gap, @Marks.Inner @Marks.Quiet(2) String b) {
        return a + b.length() + (int) gap;
    }
}
