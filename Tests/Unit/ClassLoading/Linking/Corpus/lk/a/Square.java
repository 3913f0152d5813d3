package lk.a;

public class Square extends Figure {
    public double area() { return 1.0; }
    public String name() { return "square"; }
    public int sides() { return 4; }
}
