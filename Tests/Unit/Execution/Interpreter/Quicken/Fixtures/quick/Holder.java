package quick;

// One field of every width; the int before the long leaves the long on a word that is not
// eight-aligned unless the layout moves it.
public class Holder {
    public int i;
    public long l;
    public boolean z;
    public byte b;
    public char c;
    public short s;
    public float f;
    public double d;
    public Object o;
}
