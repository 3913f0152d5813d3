package lk.a;

public interface Shape {
    double area();
}
